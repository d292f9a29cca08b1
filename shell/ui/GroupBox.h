#pragma once
// A group box that draws its own frame: a light rounded rectangle below the
// title, as the platform style draws it.  The platform style takes that
// frame from an image file, and the first image file a program reads brings
// in every image-format plugin, which the main window would otherwise pay
// for at start-up.  Its caption keeps its colour when the box is disabled.
#include <QGroupBox>

class TGroupBox : public QGroupBox {
  Q_OBJECT
 public:
  using QGroupBox::QGroupBox;

  // Pixels between the title line and the frame's top (4 unless set).
  void SetTitleGap(int pixels);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int titleGap_ = 4;
};
