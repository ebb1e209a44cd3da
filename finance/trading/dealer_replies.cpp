#include "finance/trading/dealer_replies.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "core/astro/time/date_text.h"
#include "core/model/text/number_text.h"
#include "core/model/text/problem_list.h"
#include "core/model/text/text_edit.h"

namespace kes {
namespace {

using TAttributes = QXmlStreamAttributes;

std::string Attribute(const TAttributes& attributes, const char* name) {
  return attributes.value(QLatin1String(name)).toString().toStdString();
}

// Walks the document: onRoot gets the document element, onChild each element directly
// below it. Error text, empty for a well-formed reply without document type or entities.
std::string Walk(std::string_view xml,
                 const std::function<void(const QString&, const TAttributes&)>& onRoot,
                 const std::function<void(const QString&, const TAttributes&)>& onChild) {
  QXmlStreamReader reader(QByteArray::fromRawData(xml.data(), static_cast<qsizetype>(xml.size())));
  int depth = 0;
  bool rooted = false;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::DTD:
        return "The reply declares a document type, which is not accepted";
      case QXmlStreamReader::EntityReference:
        return "The reply refers to an entity, which is not accepted";
      case QXmlStreamReader::StartElement:
        if (depth == 0) {
          rooted = true;
          onRoot(reader.name().toString(), reader.attributes());
        } else if (depth == 1) {
          onChild(reader.name().toString(), reader.attributes());
        }
        ++depth;
        break;
      case QXmlStreamReader::EndElement:
        --depth;
        break;
      default:
        break;
    }
  }
  if (reader.hasError()) {
    return "The reply is no XML document: " + reader.errorString().toStdString() + " (line " +
           std::to_string(reader.lineNumber()) + ")";
  }
  if (!rooted) return "The reply is empty";
  return {};
}

void Ignore(const QString&, const TAttributes&) {}

}  // namespace

bool ReplyNumber(std::string_view text, double& value) {
  if (Trim(text).empty()) return false;
  try {
    value = StrToFloatDot(text);
  } catch (const std::invalid_argument&) {
    return false;
  }
  return std::isfinite(value);
}

std::string ReadLogonReply(std::string_view xml, TGCILogonReply& reply) {
  reply = TGCILogonReply{};
  // The answer stands as the document element or as one of its children (the interface
  // wraps it in an element of its own); the first one found counts.
  const auto take = [&](const QString& name, const TAttributes& a) {
    if (reply.IsError || reply.IsLogon) return;
    if (name == QLatin1String("error")) {
      reply.IsError = true;
      reply.Code = Attribute(a, "code");
      reply.Message = Attribute(a, "message");
    } else if (name == QLatin1String("logon")) {
      reply.IsLogon = true;
      reply.Session = Attribute(a, "session");
    }
  };
  return Walk(xml, take, take);
}

std::string ReadCandleReply(std::string_view xml, TPriceBarA& bars, size_t& candles) {
  candles = 0;
  TPriceBarA read;  // oldest first
  TProblemList problems;
  const std::string error = Walk(xml, Ignore, [&](const QString& name, const TAttributes& a) {
    if (name != QLatin1String("candle")) return;
    ++candles;
    TPriceBar bar;
    const std::string dt = Attribute(a, "dt");
    bool ok = true;
    try {
      bar.Time = DateTime14ToDateTime(dt);
    } catch (const std::exception&) {
      ok = false;
    }
    const auto number = [&](const char* field, double& value) {
      if (!ReplyNumber(Attribute(a, field), value)) ok = false;
    };
    number("open", bar.Open);
    number("low", bar.Low);
    number("high", bar.High);
    if (!ReplyNumber(Attribute(a, "close"), bar.Close)) bar.Close = bar.Open;
    if (!ok) {
      problems.Add("Candle " + std::to_string(candles) + " cannot be read: dt=\"" + QuoteCut(dt) +
                   "\" open=\"" + QuoteCut(Attribute(a, "open")) + "\" low=\"" +
                   QuoteCut(Attribute(a, "low")) + "\" high=\"" + QuoteCut(Attribute(a, "high")) +
                   "\"");
    }
    read.push_back(bar);
  });
  if (!error.empty()) return error;
  if (!problems.Empty()) return problems.Text();
  if (read.empty()) return {};
  bars.assign(read.rbegin(), read.rend());
  return {};
}

std::string ReadPairReply(std::string_view xml, std::vector<TGCIPair>& pairs) {
  std::vector<TGCIPair> read;
  const std::string error = Walk(xml, Ignore, [&](const QString& name, const TAttributes& a) {
    if (name == QLatin1String("pair")) {
      read.push_back({Attribute(a, "instrmt_id"), Attribute(a, "buy_rate")});
    }
  });
  if (error.empty()) pairs = std::move(read);
  return error;
}

}  // namespace kes
