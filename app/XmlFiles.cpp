/*
 * Wraps the guarded XML reader for the program's files. Each load or parse first switches off
 * TinyXML's white-space condensing, then calls the guarded parse and also demands a root element.
 * Printing streams a node into a string.
 */
#include "app/XmlFiles.h"

#include "app/Paths.h"
#include "base/GuardedXml.h"

#include <mutex>
#include <sstream>

void KeepXmlWhiteSpace() {
  static std::once_flag once;
  // The setting is global to TinyXML; call_once keeps concurrent first callers from racing on it.
  std::call_once(once, [] { TiXmlBase::SetCondenseWhiteSpace(false); });
}

bool LoadXmlFile(const std::wstring& path, TiXmlDocument& document, std::size_t maxBytes, const XmlLimits& limits) {
  KeepXmlWhiteSpace();
  return LoadGuardedXml(NativePath(path), maxBytes, document, limits) && document.RootElement() != nullptr;
}

bool ParseXmlText(const std::string& text, TiXmlDocument& document, const XmlLimits& limits) {
  KeepXmlWhiteSpace();
  return ParseGuardedXml(text, document, limits) && document.RootElement() != nullptr;
}

std::string StreamPrinted(const TiXmlNode& node) {
  std::ostringstream out;
  out << node;
  return out.str();
}
