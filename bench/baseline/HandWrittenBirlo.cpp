// The floor that Birlo is measured against: Birlo's window written directly in Qt Widgets, with
// the same ten widgets at the same places and the same six pictures in its binary, but no stored
// window definition and no runtime layer.

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include "EmbeddedPictures.h"

namespace birlo::bench {
namespace {

QPixmap Decode(std::span<const std::byte> bitmapFile) {
  QPixmap picture;
  picture.loadFromData(reinterpret_cast<const uchar*>(bitmapFile.data()),
                       static_cast<uint>(bitmapFile.size()), "BMP");
  return picture;
}

// The garments that are on; the pants are never on without the nappy.
struct Outfit {
  bool top = true;
  bool pants = true;
  bool nappy = true;
};

class HandWrittenWindow final : public QWidget {
 public:
  HandWrittenWindow() {
    setWindowTitle(QStringLiteral("Birlo!"));
    setGeometry(3, 29, 561, 566);
    setFixedSize(561, 566);

    // Created back to front: pic, the row of outfits, then the buttons from top to bottom.
    pic_ = AddPicture(bottomtop_, {8, 8, 545, 497});
    int left = 8;
    for (const QPixmap* outfit :
         {&bottoms_, &bottomtop_, &nappy_, &nappytop_, &naked_, &toponly_}) {
      AddPicture(*outfit, {left, 520, 49, 41});
      left += 56;
    }
    offtop_ = AddButton(QStringLiteral("Take off Top"), 424, [this] { ToggleTop(); });
    offpants_ = AddButton(QStringLiteral("Take off Pants"), 448, [this] { TogglePants(); });
    offnappy_ = AddButton(QStringLiteral("Take off Nappy"), 472, [this] { ToggleNappy(); });
    offnappy_->setEnabled(false);
  }

 private:
  QLabel* AddPicture(const QPixmap& picture, QRect place) {
    auto* box = new QLabel(this);
    box->setGeometry(place);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setPixmap(picture);
    return box;
  }

  template <class OnClick>
  QPushButton* AddButton(const QString& caption, int top, OnClick onClick) {
    auto* button = new QPushButton(caption, this);
    button->setGeometry(272, top, 273, 25);
    connect(button, &QPushButton::clicked, this, onClick);
    return button;
  }

  const QPixmap& PictureOf(Outfit outfit) const {
    if (outfit.pants) return outfit.top ? bottomtop_ : bottoms_;
    if (outfit.nappy) return outfit.top ? nappytop_ : nappy_;
    return outfit.top ? toponly_ : naked_;
  }

  void ToggleTop() {
    outfit_.top = !outfit_.top;
    pic_->setPixmap(PictureOf(outfit_));
    offtop_->setText(outfit_.top ? QStringLiteral("Take off Top") : QStringLiteral("Put on Top"));
    offnappy_->setEnabled(!outfit_.pants);
    offpants_->setEnabled(outfit_.nappy);
  }

  void TogglePants() {
    outfit_.pants = !outfit_.pants;
    pic_->setPixmap(PictureOf(outfit_));
    offpants_->setText(outfit_.pants ? QStringLiteral("Take off Pants")
                                     : QStringLiteral("Put on Pants"));
    offnappy_->setEnabled(!outfit_.pants);
    offpants_->setEnabled(true);
  }

  void ToggleNappy() {
    outfit_.nappy = !outfit_.nappy;
    pic_->setPixmap(PictureOf(outfit_));
    offnappy_->setText(outfit_.nappy ? QStringLiteral("Take off Nappy")
                                     : QStringLiteral("Put on Nappy"));
    offpants_->setEnabled(outfit_.nappy);
  }

  EmbeddedPictures embedded_;
  QPixmap bottomtop_ = Decode(embedded_.bottomtop);
  QPixmap bottoms_ = Decode(embedded_.bottoms);
  QPixmap nappytop_ = Decode(embedded_.nappytop);
  QPixmap nappy_ = Decode(embedded_.nappy);
  QPixmap toponly_ = Decode(embedded_.toponly);
  QPixmap naked_ = Decode(embedded_.naked);
  Outfit outfit_;
  QLabel* pic_ = nullptr;
  QPushButton* offtop_ = nullptr;
  QPushButton* offpants_ = nullptr;
  QPushButton* offnappy_ = nullptr;
};

}  // namespace
}  // namespace birlo::bench

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  birlo::bench::HandWrittenWindow window;
  window.show();
  return QApplication::exec();
}
