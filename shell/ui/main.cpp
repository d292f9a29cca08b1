// aerosend: the operator's program.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include <string>
#include <vector>

#include "model/AppFolders.h"
#include "model/CmdLine.h"
#include "model/CodePage.h"
#include "model/FileUtils.h"
#include "model/Log.h"
#include "shell/ui/QtText.h"
#include "shell/ui/mfUlmar.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  std::vector<std::string> args;
  for (const QString& a : QCoreApplication::arguments().mid(1)) args.push_back(FromQ(a));

  SettingsFolder().clear();
  const std::string settings = CmdLineSwitchValue(args, "C");
  if (!settings.empty()) {
    if (FolderExists(settings)) {
      SettingsFolder() = IncludeTrailingDelim(
          FromQ(QFileInfo(QString::fromStdString(NativePath(settings))).absoluteFilePath()));
    } else {
      const auto answer = QMessageBox::question(
          nullptr, QStringLiteral("Продолжить работу?"),
          QStringLiteral("Не найдена папка для файлов настроек\r") + ToQ(settings),
          QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
      if (answer != QMessageBox::Yes) return 0;
    }
  }
  const std::string logPath = CmdLineSwitchValue(args, "L");
  if (!logPath.empty() && !OpenLogFile(logPath))
    QMessageBox::information(nullptr, QString(), QStringLiteral("Ошибка создания лог-файла"));

  TmfUlmar window;
  window.show();
  WriteLogLine("Run");
  return app.exec();
}
