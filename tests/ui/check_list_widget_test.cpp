// The check list box as it is drawn: a disabled item looks as the items of a disabled list do.
#include "ui/check_list_widget.h"

#include <gtest/gtest.h>
#include <QImage>

#include <vector>

namespace kesh {
namespace {

// The picture of the list's first line. A disabled list has the background of an enabled one
// here, so that only the line's own drawing can differ.
QImage FirstLine(bool item_enabled, bool list_enabled) {
  CheckListWidget list;
  list.resize(135, 70);
  QPalette colours = list.palette();
  colours.setColor(QPalette::Disabled, QPalette::Base,
                   colours.color(QPalette::Active, QPalette::Base));
  list.setPalette(colours);
  list.ShowLines({{QStringLiteral("Название"), true, item_enabled}});
  list.setEnabled(list_enabled);
  const QRect line = list.visualRect(list.model()->index(0, 0));
  return list.viewport()->grab(line).toImage();
}

TEST(CheckListWidget, ADisabledItemIsDrawnAsTheItemsOfADisabledList) {
  const QImage disabled_item = FirstLine(false, true);
  EXPECT_EQ(disabled_item, FirstLine(true, false));
  EXPECT_NE(disabled_item, FirstLine(true, true));
}

}  // namespace
}  // namespace kesh
