// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/droplists.h"

#include <QComboBox>
#include <QProxyStyle>

namespace {

class DeclaredListStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

void openAsDeclaredLists(std::initializer_list<QComboBox*> lists)
{
    if (lists.size() == 0)
        return;
    // Made once for all of them: a style makes a base style of its own.
    auto* style = new DeclaredListStyle;
    style->setParent((*lists.begin())->window());
    for (QComboBox* list : lists)
        list->setStyle(style);
}
