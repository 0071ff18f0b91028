// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessiblecombobox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>

namespace {

// Tells screen readers about a combo box: the entry chosen as its value, the list as its one
// child, and two actions that open or close that list. Whatever is not answered here falls to
// QAccessibleWidget. Qt gets these objects from the factory below once
// nameComboBoxesByTheirLabels() has installed it.
class LabelledComboBox final : public QAccessibleWidget {
public:
    explicit LabelledComboBox(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }

    // The name is the accessible name, or else the text of the label whose
    // buddy the box is; the entry chosen is the value.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return comboBox()->currentText();
        return QAccessibleWidget::text(t);
    }

    // The open list, as Qt's own combo box offers it.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(comboBox()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Agrees with child(): the list is 0, and null or another object is -1.
        return child && child->object() == comboBox()->view() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        // Both actions toggle the list; others, such as setting the focus, go to the base class.
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (comboBox()->view()->isVisible())
            comboBox()->hidePopup();
        else
            comboBox()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* comboBox() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* labelledComboBoxes(const QString& className, QObject* object)
{
    // Qt asks with the object's own class name, then with those of its base classes, so a subclass
    // can arrive here as "QComboBox" too. Null leaves the object to other factories.
    if (className != QLatin1String("QComboBox") || !object->isWidgetType())
        return nullptr;
    return new LabelledComboBox(static_cast<QComboBox*>(object));
}

} // namespace

void nameComboBoxesByTheirLabels()
{
    // The static runs the lambda once, however often the function is called.
    static const bool installed = [] {
        QAccessible::installFactory(labelledComboBoxes);
        return true;
    }();
    Q_UNUSED(installed);
}
