/*
 * Tells the user what to do for a step that happens outside the lock view and offers the button
 * that starts it. The constructor picks the texts from the step kind and adds at most one live
 * part, a remaining-time note or a busy bar, whose model signal is tied to sync. A click goes to
 * the action target and changes nothing here directly: the model's signals bring the result back
 * through sync, which tests the optional parts for null.
 */
#include "app/views/lock/steps/OutsideBody.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/viewmodels/lock/LockActions.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/lock/steps/StepWidgets.h"
#include "core/policy/StepRules.h"

OutsideBody::OutsideBody(LockModel& model, LockActions* actions, const Step& step, QWidget* parent)
    : StepBody(parent)
    , m_model(model)
    , m_kind(step.kind)
{
    // Preview only changes the button's caption here; the click takes the same path through the
    // actions either way.
    const bool dryRun = model.isPreview();
    QVBoxLayout* layout = column();
    QString instruction;
    QString button;
    // The bundle ID stands in when the step carries no app name, so the texts still name
    // something.
    const QString app = step.appName.isEmpty() ? step.bundleID : step.appName;
    switch (step.kind) {
    case StepKind::openApp:
        instruction = tr("Ouvre %1 et restes-y %2 min. Si tu passes à une autre app, le zelmar revient.")
                          .arg(app)
                          .arg(step.minutes);
        button = dryRun ? tr("Simuler l’ouverture") : tr("Ouvrir %1").arg(app);
        break;
    case StepKind::openURL: {
        const std::optional<QUrl> page = StepRules::pageURL(step.url);
        // Only the host of the page is shown. When the stored text gives no URL, or a URL without
        // a host, that text is shown as it stands.
        const QString host = page && !page->host().isEmpty() ? page->host() : step.url;
        instruction = tr("Ouvre %1 et restes-y %2 min.").arg(host).arg(step.minutes);
        button = dryRun ? tr("Simuler l’ouverture") : tr("Ouvrir la page");
        break;
    }
    case StepKind::shortcut:
        instruction = tr("Lance le raccourci « %1 ». L'étape est validée quand il se termine sans erreur.")
                          .arg(step.shortcutName);
        button = dryRun ? tr("Simuler le raccourci") : tr("Lancer le raccourci");
        break;
    default: {
        // The test is on the bundle ID, not on the name: a step with an app name but no bundle ID
        // still reads « la page ».
        const QString where = step.bundleID.isEmpty() ? tr("la page") : app;
        instruction = tr("Fais l'action dans %1. Elle est validée dès que l'outil envoie le signal « fait ».")
                          .arg(where);
        button = dryRun ? tr("Simuler cette étape") : tr("Commencer");
        break;
    }
    }
    auto* label = StepWidgets::secondaryLabel(instruction, 0, this);
    label->setObjectName(QStringLiteral("instruction"));
    layout->addWidget(label);

    if (m_kind == StepKind::openApp || m_kind == StepKind::openURL) {
        m_note = new QWidget(this);
        auto* noteRow = new QHBoxLayout(m_note);
        noteRow->setContentsMargins(0, 0, 0, 0);
        noteRow->setSpacing(6);
        auto* icon = new QLabel(m_note);
        icon->setPixmap(
            Symbols::pixmap(u"pause.circle", 15, StepWidgets::secondary(palette()), devicePixelRatioF()));
        noteRow->addWidget(icon);
        m_noteText = StepWidgets::secondaryLabel(QString(), 15, m_note);
        m_noteText->setObjectName(QStringLiteral("externalLeft"));
        noteRow->addWidget(m_noteText, 1);
        layout->addWidget(m_note);
        connect(&m_model, &LockModel::externalLeftChanged, this, [this] { sync(); });
    }
    if (m_kind == StepKind::shortcut) {
        m_spinner = new QProgressBar(this);
        m_spinner->setObjectName(QStringLiteral("spinner"));
        // A minimum and a maximum both at 0 make Qt draw a busy indicator: the model only tells
        // whether the shortcut runs, not how far it is.
        m_spinner->setRange(0, 0);
        m_spinner->setTextVisible(false);
        m_spinner->setMaximumSize(120, 6);
        layout->addWidget(m_spinner);
        connect(&m_model, &LockModel::shortcutRunningChanged, this, [this] { sync(); });
    }
    m_button = new StepActionButton(button, this);
    m_button->setObjectName(QStringLiteral("primaryAction"));
    connect(m_button, &QPushButton::clicked, this, [actions] {
        if (actions) {
            actions->startCurrent();
        }
    });
    StepWidgets::addDefaultAction(this, m_button, m_model);
    layout->addWidget(m_button, 0, Qt::AlignLeft);
    // No signal has come yet, so the starting visibility and time are set here.
    sync();
}

void OutsideBody::sync()
{
    if (m_note) {
        const std::optional<double> left = m_model.externalLeft();
        m_note->setVisible(left.has_value());
        if (left) {
            // Rounded up and never below 0: 61.2 s left becomes 62 and reads 1:02, 0.3 s still
            // reads 0:01, and a negative value reads 0:00.
            const auto seconds = static_cast<qint64>(std::ceil(std::max(0.0, *left)));
            m_noteText->setText(tr("Il reste %1:%2 : le chrono reprend où il en était.")
                                    .arg(seconds / 60)
                                    .arg(seconds % 60, 2, 10, QLatin1Char('0')));
        }
    }
    if (m_spinner) {
        m_spinner->setVisible(m_model.shortcutRunning());
        // The bar and the button take each other's place, so the button can't be clicked while the
        // shortcut runs.
        m_button->setVisible(!m_model.shortcutRunning());
    }
}
