#include "finance/price_chart/neural_net.h"

#include <chrono>
#include <string>

#include "core/model/base/clock.h"
#include "core/model/base/errors.h"

namespace kes {
namespace {

void CheckCount(int32_t n, const char* what) {
  if (n < 0) throw RangeError(std::string(what) + " " + std::to_string(n) + " is below 0");
}

// A vector of n values after its bias element.
void SizeVector(TNeuralVector& v, int32_t n) {
  v.assign(static_cast<size_t>(n) + 1, 0.0);
  v[0] = kNeuralBias;
}

std::mt19937::result_type ClockSeed() {
  return static_cast<std::mt19937::result_type>(ClockNow().time_since_epoch().count());
}

}  // namespace

TNLayer::TNLayer() {
  SetNeuronCount(3);
}

void TNLayer::SetNeuronCount(int32_t n) {
  CheckCount(n, "Neuron count");
  SizeVector(Output, n);
  ErrorVector.assign(static_cast<size_t>(n) + 1, 0.0);
}

void TNLayer::SetInputRange(double low, double high) {
  InputCentre = (high + low) / 2;
  InputHalfWidth = (high - low) / 2;
}

void TNLayer::SetOutputRange(double low, double high) {
  OutputMin = low;
  OutputSpan = high - low;
}

void TNLayer::InitWeights(std::mt19937& random) {
  if (!Input) return;
  const auto m = static_cast<int32_t>(Input->size()) - 1;
  if (m < 1) return;  // no inputs: the formula would divide by 0
  const auto rows = static_cast<size_t>(NeuronCount()) + 1;
  const auto cols = static_cast<size_t>(m) + 1;
  Weights.assign(rows, TNeuralVector(cols, 0.0));
  PrevWeightChanges.assign(rows, TNeuralVector(cols, 0.0));
  for (size_t i = 1; i < rows; ++i) {
    for (size_t j = 0; j < cols; ++j) {
      const auto r = static_cast<double>(random() % 1000);
      Weights[i][j] = ((2.4 / m) * 2 * r / 1000 - 1) * InputHalfWidth;
    }
  }
}

TFFNN::TFFNN() : TFFNN(ClockSeed()) {}

TFFNN::TFFNN(std::mt19937::result_type seed) : random_(seed) {
  SetInputCount(4);
  SetOutputCount(1);
  // Made after the output count was set, the output layer keeps its own 3 neurons.
  outputLayer_ = NewLayer();
  LinkLayers();
}

void TFFNN::SetInputCount(int32_t n) {
  CheckCount(n, "Input count");
  SizeVector(Inputs, n);
}

void TFFNN::SetOutputCount(int32_t n) {
  CheckCount(n, "Output count");
  SizeVector(Outputs, n);
  Targets.assign(static_cast<size_t>(n) + 1, 0.0);
  if (outputLayer_) outputLayer_->SetNeuronCount(n);
}

void TFFNN::SetInputMin(double v) {
  inputMin_ = v;
  First().SetInputRange(inputMin_, inputMax_);
}

void TFFNN::SetInputMax(double v) {
  inputMax_ = v;
  First().SetInputRange(inputMin_, inputMax_);
}

void TFFNN::SetOutputMin(double v) {
  outputMin_ = v;
  outputLayer_->SetOutputRange(outputMin_, outputMax_);
}

void TFFNN::SetOutputMax(double v) {
  outputMax_ = v;
  outputLayer_->SetOutputRange(outputMin_, outputMax_);
}

const TNLayer& TFFNN::FirstLayer() const {
  return layers_.empty() ? *outputLayer_ : *layers_.front();
}

TNLayer& TFFNN::First() {
  return layers_.empty() ? *outputLayer_ : *layers_.front();
}

const TNLayer& TFFNN::AddLayer(int32_t neurons) {
  CheckCount(neurons, "Neuron count");
  layers_.push_back(NewLayer());
  layers_.back()->SetNeuronCount(neurons);
  Changed();
  return *layers_.back();
}

void TFFNN::SetLayerNeuronCount(size_t i, int32_t neurons) {
  layers_.at(i)->SetNeuronCount(neurons);
  Changed();
}

void TFFNN::DeleteLayer(size_t i) {
  if (i >= layers_.size()) {
    throw RangeError("Layer " + std::to_string(i) + " does not exist");
  }
  layers_.erase(layers_.begin() + static_cast<std::ptrdiff_t>(i));
  Changed();
}

void TFFNN::ClearLayers() {
  layers_.clear();
  Changed();
}

void TFFNN::LinkLayers() {
  First().SetInputRange(inputMin_, inputMax_);
  outputLayer_->SetOutputRange(outputMin_, outputMax_);
  const TNeuralVector* input = &Inputs;
  for (const auto& layer : layers_) {
    layer->Input = input;
    input = &layer->Output;
  }
  outputLayer_->Input = input;
}

void TFFNN::InitWeights() {
  for (const auto& layer : layers_) layer->InitWeights(random_);
  outputLayer_->InitWeights(random_);
}

void TFFNN::Changed() {
  LinkLayers();
  InitWeights();
}

}  // namespace kes
