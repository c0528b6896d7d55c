#pragma once

#include <functional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "app/theme/AppPalette.h"
#include "app/viewmodels/window/WindowStyle.h"
#include "support/ReadableText.h"
#include "support/WindowFixture.h"

/// The main window of `WindowFixture` in either layout: the classic pages' tests drive a page in the classic
/// layout, and the same work in the film layout, to compare what each leaves in the store's files.
class ClassicFixture : public WindowFixture
{
protected:
    /// Swaps the window's layout, as the general page's style setting does.
    void useLayout(WindowStyle style)
    {
        Config draft = model->settingsDraft().draft();
        draft.appStyle = style == WindowStyle::classic ? QStringLiteral("macos") : QStringLiteral("film");
        model->settingsDraft().setDraft(draft);
        QCoreApplication::processEvents();
    }

    /// The widget of `page` in the layout `style`, reached through the window's page list.
    template <typename Widget>
    Widget* openIn(WindowStyle style, Page page)
    {
        useLayout(style);
        return open<Widget>(page);
    }

    /// The store file `name` as it lies on disk, without the keys that differ by design between two runs
    /// (`ignored`, at the top level and in every object of a top-level list).
    QJsonObject storedFile(const char* name, const QStringList& ignored) const
    {
        QFile source(file(name));
        EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << name;
        QJsonObject object = QJsonDocument::fromJson(source.readAll()).object();
        for (auto key = object.begin(); key != object.end(); ++key) {
            if (key.value().isArray()) {
                QJsonArray items = key.value().toArray();
                for (auto item = items.begin(); item != items.end(); ++item) {
                    QJsonObject entry = item->toObject();
                    for (const QString& drop : ignored) {
                        entry.remove(drop);
                    }
                    *item = entry.isEmpty() ? *item : QJsonValue(entry);
                }
                key.value() = items;
            }
        }
        for (const QString& drop : ignored) {
            object.remove(drop);
        }
        return object;
    }

    /// Looks at `page` in its current state at every window size, in the light and the dark palette; each
    /// picture is `<size>/classic/<name>-light` or `-dark`.
    void expectReadable(QWidget& page, const QString& name, int tallHeight = 0)
    {
        for (const QSize& size : windowSizes(tallHeight)) {
            resizeWindow(size);
            for (const bool dark : {false, true}) {
                const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
                frame->setPalette(AppPalette::make(look, QStringLiteral("system"), QPalette()));
                QCoreApplication::processEvents();
                const QString shot = QStringLiteral("classic/%1-%2").arg(name, look);
                EXPECT_TRUE(readsCleanly(page, atSize(size, shot))) << shot.toStdString();
            }
        }
        frame->setPalette(QPalette());
    }
};
