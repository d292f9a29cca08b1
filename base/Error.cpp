/*
 * Builds the file and place that the error classes carry, and appends them to the message for the
 * log. A file name the message already contains is left out.
 */
#include "base/Error.h"

#include <vector>

#include "base/CodePage.h"
#include "base/FileUtils.h"

EFileContent::EFileContent(const std::string& message, const std::string& file, long long at,
                           TUnit unit)
    : EAeroError(message, file,
                 (unit == TUnit::Line ? txt("строка ") : txt("запись ")) + std::to_string(at)) {}

ESettingValue::ESettingValue(const std::string& message, const std::string& file,
                             const std::string& section, const std::string& key)
    : EAeroError(message, file, "[" + section + "] " + key) {}

std::string ErrorLogText(const std::exception& error) {
  std::string text = error.what();
  const auto* e = dynamic_cast<const EAeroError*>(&error);
  if (e == nullptr) return text;
  // Only what the operator's text does not already say.
  std::vector<std::string> where;
  const std::string file = DisplayPath(e->File());
  // The file is looked for in the message in its DisplayPath form. For example, message "bad
  // value" with place "[Station] Lat" becomes "bad value (file, [Station] Lat)".
  if (!file.empty() && text.find(file) == std::string::npos) where.push_back(file);
  if (!e->Place().empty()) where.push_back(e->Place());
  if (where.empty()) return text;
  text += " (" + where[0];
  if (where.size() > 1) text += ", " + where[1];
  return text + ")";
}
