// screenshots FOLDER: shows the program's dialogs one after the other on the
// running X server and saves each, with its window manager frame, as a PNG
// in FOLDER.  scripts/screenshots runs it under Xvfb with twm.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextCursor>
#include <QWindow>
#include <cstdio>
#include <string>
#include <vector>

#include "ChartShots.h"
#include "CheckDataShots.h"
#include "MainWindowShots.h"
#include "base/CodePage.h"
#include "base/ScriptedPrompt.h"
#include "shell/ui/dlgDisplayTLG.h"
#include "shell/ui/mbxMC.h"
#include "ui/QtTranslation.h"

namespace {

// Lets the window manager map and frame the window.
void Settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool Grab(QWidget& window, const QString& file) {
  window.show();
  window.raise();
  window.activateWindow();
  // The frame is known once the window manager has put the window into it.
  QElapsedTimer framed;
  framed.start();
  QWindow* handle = window.windowHandle();
  while (handle->frameGeometry() == handle->geometry() && framed.elapsed() < 5000) Settle(50);
  Settle(300);
  const QRect frame = handle->frameGeometry();
  const QPixmap picture =
      window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  const bool saved = picture.save(file, "PNG");
  std::printf("%s %dx%d%s\n", qPrintable(file), picture.width(), picture.height(),
              saved ? "" : " NOT SAVED");
  window.close();
  Settle(200);
  return saved;
}

std::vector<std::string> Texts(std::initializer_list<const char*> utf8) {
  std::vector<std::string> texts;
  for (const char* t : utf8) texts.push_back(txt(t));
  return texts;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Qt's own texts (the open dialog) in Russian, as the program shows them.
  LoadQtTranslation(app);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  auto file = [&](const char* name) { return folder + '/' + QString::fromLatin1(name); };
  bool ok = true;

  {  // A plain yes/no question of the start-up: two buttons and an icon.
    TmbxMC box(nullptr,
               Texts({"Продолжить работу?",
                      "Не найдена папка для файлов настроек\rC:\\aerosend\\cnf", "&Да", "&Нет"}),
               mcConfirmation, 2, 2);
    ok &= Grab(box, file("mbx-2-buttons-icon.png"));
  }
  {  // The existing BUFR file: three buttons.
    TmbxMC box(nullptr,
               Texts({"Файл уже существует", "A_IUKD90RUMS151200_C_RUMS_202405151131_27612.bin",
                      "Создать новый", "Использовать существующий", "Отменить отправку BUFR"}),
               mcConfirmation, 1, 3);
    ok &= Grab(box, file("mbx-3-buttons-icon.png"));
  }
  {  // Four buttons without an icon.
    TmbxMC box(nullptr,
               Texts({"Запрос на подтверждение", "Как поступить с результатами правки?",
                      "Загрузить результаты правки", "Начать правку заново", "Отказаться от правки",
                      "Отменить отправку BUFR"}),
               mcNoIcon, 1, 4);
    ok &= Grab(box, file("mbx-4-buttons-noicon.png"));
  }
  {  // The monthly reminder: a two-line question, no default, no cancel button.
    TmbxMC box(nullptr,
               Texts({"Запрос на подтверждение",
                      "Информация о поправках по азимуту и углу места могла устареть\r"
                      "CorrAz= 1.50,OrientCorrEl= 0.20",
                      "Данные о поправках актуальны", "Поправки будут уточнены к следующему разу"}),
               mcWarning, 0, 0);
    ok &= Grab(box, file("mbx-long-question.png"));
  }
  {  // A long question broken into lines pushes the buttons down.
    TmbxMC box(nullptr,
               Texts({"Ошибка",
                      "Файл профиля содержит строки, которые не удалось прочитать: "
                      "строки 1204, 1205 и 1377 пропущены. Продолжить загрузку выпуска "
                      "без этих строк или отменить отправку BUFR?",
                      "Продолжить", "Отменить отправку BUFR"}),
               mcError, 1, 2);
    ok &= Grab(box, file("mbx-tall-question.png"));
  }
  {  // The exit question with its single button.
    std::vector<std::string> texts = Texts({"", "Продолжить работу", "Выйти из программы"});
    texts[0] = txt("Сообщение BUFR еще не отправлено!\r") + '\0' +
               txt("Пожалуйста, подтвердите выход из программы");
    TmbxMC box(nullptr, texts, mcConfirmation, 1, 1);
    ok &= Grab(box, file("mbx-1-button.png"));
  }
  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  // The main window's pictures; they also give the demo ascent's TTAA as the
  // program made it.
  tPreviewShot ttaa;
  ok &= MainWindowShots(folder, Grab, ttaa);
  if (ttaa.Text.empty()) {
    std::fputs("screenshots: the demo ascent's TTAA was never previewed\n", stderr);
    return 1;
  }
  {  // The preview of TTAA as the send workflow opens it.
    TdlgDisplayTLG dialog(nullptr, prompt, ttaa.Text, ttaa.Caption, false, txt("Отправить"));
    ok &= Grab(dialog, file("preview-ttaa.png"));
  }
  {  // Read-only, with the printer dialog ticked.
    TdlgDisplayTLG dialog(nullptr, prompt, ttaa.Text, ttaa.Caption, true, txt("Отправить"));
    dialog.resize(640, 360);
    dialog.cbxPrintSetup->setChecked(true);
    ok &= Grab(dialog, file("preview-readonly.png"));
  }
  {  // The question after an edit.
    TmbxMC box(nullptr,
               Texts({"Запрос на подтверждение", "Телеграмма:TTAA-данные подверглись правке!",
                      "Отправить с изменениями", "Восстановить текст", "Вернуться к просмотру"}),
               mcConfirmation, 2, 3);
    ok &= Grab(box, file("mbx-edited-text.png"));
  }
  ok &= CheckDataShots(folder, Grab);
  ok &= ChartShots(folder, Grab);
  return ok ? 0 : 1;
}
