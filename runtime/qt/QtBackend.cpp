#include "QtBackend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "CommandButtonWidget.h"
#include "PictureBoxWidget.h"
#include "PixelRect.h"

namespace birlo::runtime::qt {
namespace {

constexpr int kClosedByUser = 0;

QWidget* MakeControlWidget(Control& control, EventSink& events, QWidget& form) {
  switch (control.KindOfControl()) {
    case ControlKind::PictureBox:
      return new PictureBoxWidget(static_cast<PictureBox&>(control), &form);
    case ControlKind::CommandButton:
      return new CommandButtonWidget(static_cast<CommandButton&>(control), events, &form);
  }
  throw std::logic_error("a window holds only picture boxes and command buttons");
}

struct TabStop {
  int position;
  QWidget* widget;
};

void ChainTabOrder(std::vector<TabStop> stops) {
  std::ranges::sort(stops, {}, &TabStop::position);
  for (std::size_t i = 1; i < stops.size(); ++i) {
    QWidget::setTabOrder(stops[i - 1].widget, stops[i].widget);
  }
}

// The files of a resource folder whose names end so. A folder's name filter would compile a
// regular expression at start-up, where a plain test of the ending costs nothing.
QStringList ResourceFilesEndingIn(const QString& folder, const QString& ending) {
  QStringList files = QDir(folder).entryList(QDir::Files);
  files.removeIf([&](const QString& name) { return !name.endsWith(ending); });
  return files;
}

// The window's icon from the program's raw icon images, "<side>x<side>.rgba": R, G, B, A bytes,
// rows from the top, drawn without an image decoder, whose plugins Qt would look up and load.
QIcon WindowIconFromResources() {
  const QString folder = QStringLiteral(":/window-icon/");
  QIcon icon;
  for (const QString& name : ResourceFilesEndingIn(folder, QStringLiteral(".rgba"))) {
    QFile file(folder + name);
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QByteArray pixels = file.readAll();
    const int side = name.section(QLatin1Char('x'), 0, 0).toInt();
    if (side <= 0 || qsizetype{side} * side * 4 != pixels.size()) continue;
    const QImage overPixels(reinterpret_cast<const uchar*>(pixels.constData()), side, side,
                            qsizetype{side} * 4, QImage::Format_RGBA8888);
    icon.addPixmap(QPixmap::fromImage(overPixels.copy()));
  }
  return icon;
}

// A desktop matches a window to the program's desktop entry by the entry's file name, and shows
// the entry's icon for it. The program carries its entry and the icon's images as Qt resources;
// a program that carries none keeps Qt's defaults.
void PresentAsDesktopEntry() {
  const QStringList entries =
      ResourceFilesEndingIn(QStringLiteral(":/applications"), QStringLiteral(".desktop"));
  if (entries.size() == 1) {
    QGuiApplication::setDesktopFileName(QFileInfo(entries.front()).completeBaseName());
  }
  const QIcon icon = WindowIconFromResources();
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

}  // namespace

QtBackend::QtBackend(std::string programName)
    : programName_(std::move(programName)), application_(argc_, argv_) {
  PresentAsDesktopEntry();
}

QtBackend::~QtBackend() {
  Destroy();
}

void QtBackend::Build(Window& window, EventSink& events) {
  form_ = std::make_unique<FormWidget>(window, [this] { Quit(kClosedByUser); });
  std::vector<TabStop> tabStops;
  for (const Ref<Control>& control : window.Controls()) {
    QWidget* widget = MakeControlWidget(*control, events, *form_);
    widget->setObjectName(QString::fromLatin1(control->Name()));
    widget->setGeometry(PixelRect(control->PlacementInTwips()));
    // A control stored earlier lies in front: each new one goes behind all made before it.
    widget->lower();
    tabStops.push_back({control->TabPosition(), widget});
  }
  ChainTabOrder(std::move(tabStops));
}

void QtBackend::Show() {
  form_->show();
}

int QtBackend::RunMessageLoop() {
  // Quit may come before the loop runs, when Qt's own exit would be lost.
  const int exitStatus = exitRequested_ ? *exitRequested_ : QApplication::exec();
  exitRequested_.reset();
  return exitStatus;
}

void QtBackend::Quit(int exitStatus) {
  exitRequested_ = exitStatus;
  QCoreApplication::exit(exitStatus);
}

void QtBackend::ShowError(std::string_view message) {
  QMessageBox::critical(form_.get(), QCoreApplication::applicationName(),
                        QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
}

void QtBackend::ShowStartupFailure(std::string_view message) {
  // Platforms that draw into memory only have no user to see the box, nor to dismiss it.
  const QString platform = QGuiApplication::platformName();
  if (platform == "offscreen" || platform == "minimal") return;
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(programName_),
                  QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
  // The user can select the text and copy it into a report.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box.exec();
}

void QtBackend::Destroy() {
  form_.reset();
}

}  // namespace birlo::runtime::qt
