// How the window presents itself to a desktop: it names the desktop entry that the Linux program
// installs and carries the icon images installed with it, so that a desktop shows the window
// under its entry and with its icon.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

#include "OutfitWindow.h"

namespace birlo::testing {
namespace {

TEST(DesktopEntryTest, WindowNamesTheInstalledEntry) {
  OutfitWindow window;

  EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(),
            QFileInfo(QStringLiteral(BIRLO_DESKTOP_ENTRY)).completeBaseName().toStdString());
}

TEST(DesktopEntryTest, WindowCarriesEveryInstalledIconImage) {
  OutfitWindow window;
  const QIcon icon = window.Form().windowIcon();

  std::vector<int> sides;
  for (const QSize size : icon.availableSizes()) {
    EXPECT_EQ(size.width(), size.height());
    sides.push_back(size.width());
  }
  EXPECT_EQ(sides, std::vector<int>({16, 32}));
  for (const int side : {16, 32}) {
    SCOPED_TRACE(side);
    const QImage installed(QStringLiteral(BIRLO_ICON_PNGS_DIR "/%1x%1/birlo.png").arg(side));
    ASSERT_FALSE(installed.isNull());
    EXPECT_TRUE(icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32) ==
                installed.convertToFormat(QImage::Format_ARGB32))
        << "the window's " << side << "-pixel icon image differs from the installed one";
  }
}

}  // namespace
}  // namespace birlo::testing
