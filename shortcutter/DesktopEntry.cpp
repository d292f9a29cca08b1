/*
 * Builds the text of a freedesktop launcher. AddKey writes each key line through EscapeValue,
 * ExecArgument quotes each word of the Exec line, and FileUrl turns a path into the URL of a Link
 * entry. SplitWindowsArguments turns a Windows-style argument string into the words that
 * ExecArgument then quotes. Escaping runs in two layers: Exec quoting first, then the general
 * value escapes over the whole Exec line.
 */
#include "shortcutter/DesktopEntry.h"

#include <cstdio>

namespace {

// Characters that the Exec key reserves outside a quoted word.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

// General escapes of a string value: backslash, control characters, and a
// leading blank (which a reader would otherwise drop).
std::string EscapeValue(std::string_view value) {
  std::string out;
  out.reserve(value.size() + 8);
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      // Only a blank at position 0 becomes \s; for example, " a b" is written "\sa b".
      case ' ': out += i == 0 ? "\\s" : " "; break;
      default: out += c;
    }
  }
  return out;
}

void AddKey(std::string& text, std::string_view key, std::string_view value) {
  text += key;
  text += '=';
  text += EscapeValue(value);
  text += '\n';
}

}  // namespace

std::string ExecArgument(std::string_view word) {
  std::string out;
  // An empty word is quoted as well, so it yields "" and stays a word instead of vanishing.
  const bool quote = word.empty() || word.find_first_of(kReserved) != std::string_view::npos;
  if (quote) out += '"';
  for (char c : word) {
    // Inside quotes only these four characters take a backslash. For example, a$b is quoted
    // because of $ and becomes "a\$b", which EscapeValue later writes as "a\\$b".
    if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
    out += c;
    // Percent is doubled whether or not the word is quoted, so that field codes such as %f are not
    // expanded.
    if (c == '%') out += '%';
  }
  if (quote) out += '"';
  return out;
}

std::string DesktopEntryText(const tDesktopEntry& entry) {
  std::string text = "[Desktop Entry]\n";
  AddKey(text, "Type", entry.IsLink ? "Link" : "Application");
  AddKey(text, "Name", entry.Name);
  if (!entry.Comment.empty()) AddKey(text, "Comment", entry.Comment);
  if (!entry.Icon.empty()) AddKey(text, "Icon", entry.Icon);
  if (entry.IsLink) {
    AddKey(text, "URL", FileUrl(entry.Target));
  } else {
    std::string exec = ExecArgument(entry.Target);
    for (const auto& a : entry.Args) exec += ' ' + ExecArgument(a);
    AddKey(text, "Exec", exec);
    if (!entry.Path.empty()) AddKey(text, "Path", entry.Path);
  }
  return text;
}

std::vector<std::string> SplitWindowsArguments(std::string_view s) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, inQuotes = false;
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (!inQuotes && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      ++i;
      continue;
    }
    inWord = true;
    if (c == '\\') {
      // Counts a run of backslashes. For example, three before a quote give one backslash and a
      // literal quote. Four before a quote give two backslashes, and the quote is left for the
      // next pass, where it toggles quoting.
      size_t n = 0;
      while (i < s.size() && s[i] == '\\') ++n, ++i;
      if (i < s.size() && s[i] == '"') {
        word.append(n / 2, '\\');
        if (n % 2 == 1) {
          word += '"';
          ++i;
        }
      } else {
        word.append(n, '\\');
      }
      continue;
    }
    if (c == '"') {
      // A doubled quote inside quotes yields one literal quote, and quoting stays on.
      if (inQuotes && i + 1 < s.size() && s[i + 1] == '"') {
        word += '"';
        i += 2;
      } else {
        inQuotes = !inQuotes;
        ++i;
      }
      continue;
    }
    word += c;
    ++i;
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::string FileUrl(std::string_view absolutePath) {
  std::string url = "file://";
  for (char ch : absolutePath) {
    const auto c = static_cast<unsigned char>(ch);
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
    if (keep) {
      url += ch;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      url += hex;
    }
  }
  return url;
}
