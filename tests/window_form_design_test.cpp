// The design's form table, which a back end that lays out the controls itself (Win32) is built
// from, against Qt's own layout of the same design file: every control but the labels (whose
// width each form fits to its text) stands where Qt puts it, at the design's size and as the
// window grows.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <sstream>

#include "toolkit/qt/QtForm.h"
#include "ui/MainFormDesign.h"
#include "ui_Main.h"

namespace {

// Where the table puts a control in a client area of `width` x `height`.
QRect TablePlace(const FormDesign& design, const ControlEntry& entry, int width, int height) {
  const int wider = width - design.ClientWidth;
  const int taller = height - design.ClientHeight;
  const int left = entry.Place.Left + entry.Follows.Left * wider;
  const int top = entry.Place.Top + entry.Follows.Top * taller;
  const int right = entry.Place.Right + entry.Follows.Right * wider;
  const int bottom = entry.Place.Bottom + entry.Follows.Bottom * taller;
  return {left, top, right - left, bottom - top};
}

std::string Shown(const QRect& r) {
  std::ostringstream out;
  out << "(" << r.x() << ", " << r.y() << ") " << r.width() << "x" << r.height();
  return out.str();
}

}  // namespace

TEST(FormDesign, EveryControlStandsWhereQtLaysItOut) {
  const FormDesign& design = MainFormDesign();
  QtForm form;
  Ui::Main ui;
  ui.setupUi(&form);
  form.BindControls();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Collapsed and expanded at the design's width, and both wider: within the window's limits,
  // of which the frame takes its part.
  const int least = form.minimumHeight();
  const int most = form.maximumHeight();
  const QSize sizes[] = {{design.ClientWidth, least},
                         {design.ClientWidth, most},
                         {design.ClientWidth + 150, least + 40},
                         {form.maximumWidth(), most}};
  for (const QSize& size : sizes) {
    form.resize(size);
    QCoreApplication::processEvents();
    ASSERT_EQ(form.size(), size);
    std::string differences;
    int compared = 0;
    for (const ControlEntry& entry : design.Controls) {
      if (entry.Kind == ControlKind::Label) continue;
      const auto* widget = form.findChild<QWidget*>(entry.Name);
      ASSERT_NE(widget, nullptr) << entry.Name;
      // Hidden ones (the slot panel's contents in the collapsed window) have no place in Qt's
      // layout to compare with.
      if (!widget->isVisibleTo(&form)) continue;
      ++compared;
      const QRect qt(widget->mapTo(&form, QPoint(0, 0)), widget->size());
      const QRect table = TablePlace(design, entry, size.width(), size.height());
      // Nor one squeezed to nothing in both (the slot panel under the collapsed window's bar).
      if (qt.height() <= 0 && table.height() <= 0) continue;
      if (qt != table) {
        differences +=
            std::string("\n  ") + entry.Name + ": Qt " + Shown(qt) + ", table " + Shown(table);
      }
    }
    EXPECT_GT(compared, 20);
    EXPECT_EQ(differences, "") << "at " << size.width() << "x" << size.height();
  }
}
