// SPDX-License-Identifier: GPL-3.0-or-later
#include "droplists.h"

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

void openAsDeclaredList(QComboBox* list)
{
    // Owned by the list's window, which outlives the list's use of it.
    auto* style = new DeclaredListStyle;
    style->setParent(list->window());
    list->setStyle(style);
}
