// The window on a real X server: ctest runs this one under Xvfb; elsewhere it is skipped.

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSet>
#include <QWindow>
#include <cstdlib>

#include "WindowFixture.h"

TEST_F(WindowTest, OnXRendersTheDesignWithAJapaneseFont) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
  QtForm& form = window.Form();
  QTest::qWait(200);
  QImage shot = form.screen()->grabWindow(form.winId()).toImage();
  const char* folder = std::getenv("TALLYMINT_SHOT_DIR");
  shot.save(QString(folder != nullptr ? folder : ".") + "/window.png");

  EXPECT_EQ(shot.width(), 584);
  EXPECT_GE(shot.height(), 293);
  QSet<QRgb> colours;
  for (int y = 0; y < shot.height(); y += 3) {
    for (int x = 0; x < shot.width(); x += 3) colours.insert(shot.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 8) << "the window came out blank";

  // Without a font that holds them, every caption would be drawn as boxes.
  auto* label = Find<QLabel>("Label1");
  // fontconfig names a family in the locale's language where the font has a name in it.
  const QString family = QFontInfo(label->font()).family();
  const QSet<QString> families = {"MS PGothic", "ＭＳ Ｐゴシック", "IPAPGothic", "IPA Pゴシック"};
  EXPECT_TRUE(families.contains(family)) << family.toStdString();
  QFontMetrics metrics(label->font());
  for (const char* caption : {"開始番号:", "ｻﾌﾞｱﾄﾞﾚｽ", "※ﾌﾟﾚﾋﾞｭｰは'縦方向'固定", "▼"}) {
    for (char32_t ch : QString::fromUtf8(caption).toUcs4()) {
      EXPECT_TRUE(metrics.inFontUcs4(ch)) << caption;
    }
  }
}

TEST_F(WindowTest, OnXStaysOnTopWithoutHiding) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
  Click("Chk_StayOnTop");
  EXPECT_TRUE(window.Form().windowHandle()->flags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(window.Form().isVisible());
  Click("Chk_StayOnTop");
  EXPECT_FALSE(window.Form().windowHandle()->flags() & Qt::WindowStaysOnTopHint);
}
