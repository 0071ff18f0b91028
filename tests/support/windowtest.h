#pragma once

// The set-up the window tests share: a folder of their own, scripted
// dialogs, and the window, built and destroyed around each test.

#include "fileaccess.h"
#include "mainwindow.h"
#include "support/scripteddialogs.h"
#include "support/windowtests.h"

#include <QObject>
#include <QTemporaryDir>
#include <memory>

class WindowTest : public QObject {
    Q_OBJECT

private slots:
    // A suite that needs more set-up declares init() itself and calls
    // setUpWindowTest() first.
    void init() { setUpWindowTest(); }
    void cleanup() { tearDownWindowTest(); }

protected:
    void setUpWindowTest()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_dialogs = ScriptedDialogs{};
    }
    // Before the folder goes, so that nothing of the window holds a file in it.
    void tearDownWindowTest() { m_window.reset(); }

    // A new window through start-up, whose open dialog is answered with
    // `answer` (an empty text cancels).
    TForm1& startWindow(const QString& answer,
                        fileaccess::FileSystem& files = fileaccess::nativeFileSystem())
    {
        m_dialogs.openAnswers.push_back(answer);
        m_window = std::make_unique<TForm1>(m_dialogs, files);
        m_window->start();
        return *m_window;
    }

    // The window's control of that name, which a test takes for granted.
    template <typename T> T* control(const QString& name) const
    {
        return findControl<T>(m_window.get(), name);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<TForm1> m_window;
};
