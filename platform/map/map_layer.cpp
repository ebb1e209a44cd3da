#include "platform/map/map_layer.h"

namespace kes {

const TMapPresenter* TMapLayer::FindPresenter(int presenterId) const {
  for (auto it = presenters_.rbegin(); it != presenters_.rend(); ++it) {
    if (it->PresenterID == presenterId) return &*it;
  }
  return nullptr;
}

size_t TMapLayer::AddObject(TMapObject object) {
  objects_.push_back(std::move(object));
  return objects_.size() - 1;
}

std::string TMapLayer::Commit(size_t index) {
  TMapObject& object = objects_.at(index);
  if (!source_ || object.StoredId != 0) return {};
  int64_t id = 0;
  std::string err = source_->StoreObject(*this, object, id);
  if (err.empty()) object.StoredId = id;
  return err;
}

size_t TMapLayer::RemoveUncommitted() {
  return std::erase_if(objects_, [](const TMapObject& o) { return o.StoredId == 0; });
}

std::string TMapLayer::Clear() {
  objects_.clear();
  return source_ ? source_->ClearObjects(*this) : std::string();
}

}  // namespace kes
