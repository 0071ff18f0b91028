#include "dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// Boxes without a title of their own carry the program's name.
const QString BoxTitle = QStringLiteral("Qorvane存档修改器");

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, BoxTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

QString QtDialogs::openFile(QWidget* parent, const QString& title, const QString& filter)
{
    return QDir::toNativeSeparators(QFileDialog::getOpenFileName(parent, title, QString(), filter));
}

void QtDialogs::message(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::NoIcon, text);
}

void QtDialogs::error(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::Critical, text);
}

bool QtDialogs::askYesNo(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}
