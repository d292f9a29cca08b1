// Windows: the shortcut is a shell link made through the shell-link object.
#ifdef _WIN32

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

#include "model/Error.h"
#include "shortcutter/MiscShell.h"

namespace {

constexpr int kCsidlDesktop = 16;        // CSIDL_DESKTOPDIRECTORY: the user's desktop
constexpr int kCsidlCommonDesktop = 25;  // CSIDL_COMMON_DESKTOPDIRECTORY: all users' desktop

std::string SystemMessage(HRESULT code) {
  char* buffer = nullptr;
  const DWORD n = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<LPSTR>(&buffer), 0, nullptr);
  std::string text = n != 0 && buffer != nullptr ? std::string(buffer, n) : std::string();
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
  TComRef<IShellLinkA> shellLink;
  Check(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                         IID_IShellLinkA, reinterpret_cast<void**>(&shellLink.p)));
  TComRef<IPersistFile> persistFile;
  Check(shellLink.p->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persistFile.p)));

  PIDLIST_ABSOLUTE idList = nullptr;
  Check(SHGetSpecialFolderLocation(
      nullptr, link.Desktop == TDesktopKind::AllUsers ? kCsidlCommonDesktop : kCsidlDesktop,
      &idList));
  char desktop[MAX_PATH] = {};
  SHGetPathFromIDListA(idList, desktop);
  CoTaskMemFree(idList);

  shellLink.p->SetPath(link.FileName.c_str());
  shellLink.p->SetArguments(link.Arguments.c_str());
  shellLink.p->SetDescription(link.Description.c_str());
  shellLink.p->SetWorkingDirectory(link.WorkDir.c_str());
  shellLink.p->SetIconLocation(link.IcoSrc.c_str(), link.IconIndex);
  if (link.ShowCmd > 0) shellLink.p->SetShowCmd(link.ShowCmd);
  if (link.HotKey > 0) shellLink.p->SetHotkey(static_cast<WORD>(link.HotKey));

  const std::string linkPath = std::string(desktop) + "\\" + link.DisplayName + ".lnk";
  const int len = MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, nullptr, 0);
  std::wstring wide(len > 0 ? len : 1, L'\0');
  MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, wide.data(), len);
  Check(persistFile.p->Save(wide.c_str(), TRUE));
}

#endif  // _WIN32
