#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>

#include "core/shell/Page.h"

class MainModel;

/// The stages of a staged page: their names, the stage on show and the moves between them, for the film
/// layout's step flow and the classic layout's tabs alike. The stage index lives where its page keeps it
/// (most pages: their entry of `MainModel.pageFlowSteps`); the flow reads it there, shows it clamped to the
/// stages, and writes it only when the user moves.
class PageFlow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int index READ index NOTIFY indexChanged)
    Q_PROPERTY(bool canContinue READ canContinue WRITE setCanContinue NOTIFY canContinueChanged)
    Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly NOTIFY readOnlyChanged)

public:
    /// Where the stage index is kept.
    struct Stored
    {
        std::function<int()> read;
        std::function<void(int)> write;
    };

    /// `stages` holds at least one name; `finishTitle` is the forward button's title on the last stage.
    PageFlow(QString title,
             QString symbol,
             QStringList stages,
             QString finishTitle,
             Stored stored,
             QObject* parent = nullptr);

    /// A flow whose stage is `page`'s entry of the model's `pageFlowSteps`, followed as it changes.
    static PageFlow* forPage(MainModel& model,
                             Page page,
                             QString title,
                             QString symbol,
                             QStringList stages,
                             QString finishTitle,
                             QObject* parent = nullptr);

    /// Reads the stored stage again whenever `sender` emits `signal`.
    template <typename Sender, typename Signal>
    void follow(Sender* sender, Signal signal)
    {
        connect(sender, signal, this, &PageFlow::sync);
    }

    const QString& title() const { return m_title; }

    const QString& symbol() const { return m_symbol; }

    /// The header's context line and symbol, when what they name was renamed or given another icon.
    void setHeading(const QString& title, const QString& symbol);

    const QStringList& stages() const { return m_stages; }

    const QString& finishTitle() const { return m_finishTitle; }

    int count() const { return static_cast<int>(m_stages.size()); }

    /// The stage on show: the capture stage when one is set, else the stored one; within the stages.
    int index() const;

    /// The stored index as it is, outside the stages or not.
    int stored() const;

    /// "Étape 2 sur 4".
    QString counterText() const;

    /// The name of the stage on show.
    QString stageName() const;

    bool isLast() const { return index() == count() - 1; }

    /// "Précédent" works on every stage but the first.
    bool canGoBack() const { return index() > 0; }

    /// "Suivant" or the finish title.
    QString forwardTitle() const;

    bool canContinue() const { return m_canContinue; }

    void setCanContinue(bool canContinue);

    /// A stage shown whatever is stored (the screenshot mode); moves still write the stored index.
    const std::optional<int>& captureStage() const { return m_captureStage; }

    void setCaptureStage(std::optional<int> stage);

    /// The stages' content cannot be changed; moving between stages still works.
    bool readOnly() const { return m_readOnly; }

    void setReadOnly(bool readOnly);

    /// One stage back from the one on show.
    void back();

    /// One stage on, or `finished` on the last stage; nothing while the user may not continue.
    void forward();

    /// A tab chosen in the classic layout.
    void choose(int stage);

signals:
    void indexChanged();
    void headingChanged();
    void canContinueChanged();
    void readOnlyChanged();
    /// The finish button was pressed; the page decides what comes next.
    void finished();

private:
    void sync();
    void write(int stage);

    QString m_title;
    QString m_symbol;
    QStringList m_stages;
    QString m_finishTitle;
    Stored m_stored;
    bool m_canContinue = true;
    std::optional<int> m_captureStage;
    bool m_readOnly = false;
    int m_lastIndex = 0;
};
