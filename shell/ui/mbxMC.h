#pragma once
// The multi-button question box: a question beside an icon over one to four
// buttons of equal width with free captions.  The box is laid out before it
// is shown: the buttons take the width of the widest caption and stay
// centred, a long caption or question widens the window, a tall question
// pushes the buttons down and the icon is centred beside it, and icon and
// question stand on a light band above the buttons.  Its answer is the
// number of the pressed button; the close box answers 2 whatever the
// buttons are.
#include <QDialog>
#include <array>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

class TmbxMC : public QDialog {
  Q_OBJECT
 public:
  // The arguments follow the rules of MCMessageBox (model/Prompt.h), which
  // the caller has checked.  Texts are Windows-1251.
  TmbxMC(QWidget* owner, const std::vector<std::string>& texts, int icon, int defaultButton,
         int cancelButton);

  QLabel* imgIcon;
  QLabel* lblQuerry;
  QPushButton* Btn1;
  QPushButton* Btn2;
  QPushButton* Btn3;
  QPushButton* Btn4;

  // The box was closed with its close box (its answer is then 2).
  bool ClosedByCloseBox() const { return closedByCloseBox_; }

 public slots:
  // The close box.
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void LayOut(const std::vector<std::string>& texts, int icon, int defaultButton);

  std::array<QPushButton*, 4> buttons_;
  int cancelButton_;
  bool closedByCloseBox_ = false;
};

// Shows the box modally over owner (centred on it) and answers the number of
// the pressed button, 2 for the close box; 0 without showing anything when
// the arguments break the rules of model/Prompt.h.
int MCMessageBox(QWidget* owner, const std::vector<std::string>& texts, int icon, int defaultButton,
                 int cancelButton);
