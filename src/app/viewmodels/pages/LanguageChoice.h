#pragma once

#include <vector>

#include <QObject>
#include <QString>

struct PageContext;

/// The application language as the pickers show it: the computer's language and each translated one, the
/// current one, and the restart that makes a new choice apply. The General page shows it in full, the
/// first-start welcome in its compact form.
class LanguageChoice final : public QObject
{
    Q_OBJECT

public:
    explicit LanguageChoice(PageContext& context, QObject* parent = nullptr);

    struct Option
    {
        QString code;
        QString name;
    };

    /// The computer's language first, then the languages the application has texts for, each named in its
    /// own language.
    static std::vector<Option> options();

    const QString& language() const;
    void choose(const QString& code);
    /// A choice was made in this run: the restart row shows until the program ends.
    bool restartOffered() const;
    /// Starts Zelmar again in the chosen language, after the saves made at quit; nothing where the window
    /// gave no way to restart.
    void relaunch();

signals:
    void changed();

private:
    PageContext& m_context;
};
