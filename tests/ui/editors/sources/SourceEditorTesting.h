#pragma once

// What the data source editor tests share: a started data module over a throw-away profile, the
// store in its text form, and a way to act on a modal window once the route has opened it.

#include "SettingsDatabase.h"
#include "SettingsTextFormat.h"
#include "TDM.h"
#include "TempProfile.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

struct Program {
    Program() {
        dm = std::make_unique<TDM>(QStringList());
        dm->StartUp(TDM::UpdateCheckAtStart::None);
    }
    TempProfile profile;
    std::unique_ptr<TDM> dm;
};

// The key and everything below it as the settings export writes it, without comments and blank
// lines.
inline QString Exported(const QString& keyPath) {
    const QString text =
        ExportSettings(platform::SettingsDatabase::ForCurrentThread(), keyPath).value_or(QString());
    QString kept;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.isEmpty() && !line.startsWith(QLatin1Char(';'))) kept += line + QLatin1Char('\n');
    return kept;
}

// Runs act on the modal window of class W once it is the active modal widget; every 10 ms until
// then. For windows that a route opens and runs itself.
template <class W>
void WhenModal(std::function<void(W&)> act) {
    QTimer::singleShot(10, [act] {
        if (auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
            window && window->isVisible())
            return act(*window);
        WhenModal<W>(act);
    });
}

template <class T>
T* Child(const QWidget& window, const char* name) {
    T* child = window.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}
