// Windows: the shortcut is a shell link made through the shell-link object.
// Its texts are handed over as UTF-16 (IShellLinkW), converted from
// Windows-1251 here: the ANSI interface would read them in the machine's own
// code page, which need not be Windows-1251.
#ifdef _WIN32

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

#include "base/Error.h"
#include "base/WideText.h"
#include "shortcutter/MiscShell.h"

namespace {

constexpr int kCsidlDesktop = 16;        // CSIDL_DESKTOPDIRECTORY: the user's desktop
constexpr int kCsidlCommonDesktop = 25;  // CSIDL_COMMON_DESKTOPDIRECTORY: all users' desktop

// The system's text for the code, in Windows-1251 as every text of ours.
std::string SystemMessage(HRESULT code) {
  wchar_t* buffer = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
  std::string text =
      n != 0 && buffer != nullptr ? WideToCp1251(std::wstring_view(buffer, n)) : std::string();
  if (buffer != nullptr) LocalFree(buffer);
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
    text.pop_back();
  if (text.empty()) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
    text = hex;
  }
  return text;
}

void Check(HRESULT code) {
  if (FAILED(code)) throw EAeroError(SystemMessage(code));
}

// COM for this thread, uninitialised however the call ends.
struct TComScope {
  TComScope() : initialised(SUCCEEDED(CoInitialize(nullptr))) {}
  ~TComScope() {
    if (initialised) CoUninitialize();
  }
  const bool initialised;
};

template <class T>
struct TComRef {
  T* p = nullptr;
  ~TComRef() {
    if (p != nullptr) p->Release();
  }
};

}  // namespace

void CreateShellLink(const tShellLinkParams& link) {
  TComScope com;
  TComRef<IShellLinkW> shellLink;
  Check(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                         IID_IShellLinkW, reinterpret_cast<void**>(&shellLink.p)));
  TComRef<IPersistFile> persistFile;
  Check(shellLink.p->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persistFile.p)));

  PIDLIST_ABSOLUTE idList = nullptr;
  Check(SHGetSpecialFolderLocation(
      nullptr, link.Desktop == TDesktopKind::AllUsers ? kCsidlCommonDesktop : kCsidlDesktop,
      &idList));
  wchar_t desktop[MAX_PATH] = {};
  const BOOL gotPath = SHGetPathFromIDListW(idList, desktop);
  CoTaskMemFree(idList);
  if (!gotPath) Check(E_FAIL);

  Check(shellLink.p->SetPath(Cp1251ToWide(link.FileName).c_str()));
  Check(shellLink.p->SetArguments(Cp1251ToWide(link.Arguments).c_str()));
  Check(shellLink.p->SetDescription(Cp1251ToWide(link.Description).c_str()));
  Check(shellLink.p->SetWorkingDirectory(Cp1251ToWide(link.WorkDir).c_str()));
  Check(shellLink.p->SetIconLocation(Cp1251ToWide(link.IcoSrc).c_str(), link.IconIndex));
  if (link.ShowCmd > 0) Check(shellLink.p->SetShowCmd(link.ShowCmd));
  if (link.HotKey > 0) Check(shellLink.p->SetHotkey(static_cast<WORD>(link.HotKey)));

  // Saved as the link's file, which an existing link of that name gives way
  // to.
  const std::wstring linkPath =
      std::wstring(desktop) + L"\\" + Cp1251ToWide(link.DisplayName) + L".lnk";
  Check(persistFile.p->Save(linkPath.c_str(), TRUE));
}

#endif  // _WIN32
