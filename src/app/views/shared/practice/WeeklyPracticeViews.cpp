#include "app/views/shared/practice/WeeklyPracticeViews.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/viewmodels/pages/practice/ReportCardModel.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/kit/DesktopOpen.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/PracticeFeedbackSection.h"
#include "app/views/shared/PracticeReportSection.h"
#include "app/views/shared/practice/ClassicWeeklyPracticeSection.h"

namespace {

/// Label and value rows, the value on the right in the muted tone.
void fill(QGridLayout& grid,
          const std::vector<WeeklyPracticeModel::Row>& rows,
          const AccessibilityPrefs* prefs,
          QWidget* parent)
{
    PageKit::clear(grid);
    int line = 0;
    for (const WeeklyPracticeModel::Row& row : rows) {
        grid.addWidget(PageKit::wrapped(row.label, 14, FilmTone::primary, prefs, parent), line, 0);
        auto* value = PageKit::wrapped(row.value, 14, FilmTone::muted, prefs, parent);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid.addWidget(value, line, 1);
        ++line;
    }
}

QGridLayout* rowsGrid()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return grid;
}

}  // namespace

AdjustmentPreviewSheet::AdjustmentPreviewSheet(WeeklyPracticeModel& model, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
{
    const AccessibilityPrefs* prefs = model.context().accessibility;
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Avant de modifier ton zelmar"));
    setFixedWidth(480);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(28, 28, 28, 28);
    m_content = new QWidget(this);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    column->addWidget(new ToneLabel(tr("Avant de modifier ton zelmar"),
                                    PageKit::font(22, QFont::Bold),
                                    FilmTone::primary,
                                    prefs,
                                    m_content));
    m_name =
        new ToneLabel(QString(), PageKit::font(15, QFont::DemiBold), FilmTone::primary, prefs, m_content);
    column->addWidget(m_name);
    auto* grid = rowsGrid();
    grid->addWidget(PageKit::wrapped(tr("Actuellement"), 14, FilmTone::primary, prefs, m_content), 0, 0);
    grid->addWidget(
        PageKit::wrapped(tr("Pour les prochains matins"), 14, FilmTone::primary, prefs, m_content), 1, 0);
    m_now = PageKit::wrapped(QString(), 14, FilmTone::muted, prefs, m_content);
    m_next = PageKit::wrapped(QString(), 14, FilmTone::muted, prefs, m_content);
    m_now->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_next->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_now, 0, 1);
    grid->addWidget(m_next, 1, 1);
    column->addLayout(grid);
    column->addWidget(PageKit::wrapped(
        tr("Le changement concerne uniquement cette étape. Tes réponses et tes autres réglages "
           "sont conservés."),
        14,
        FilmTone::muted,
        prefs,
        m_content));
    column->addWidget(PageKit::wrapped(
        tr("Une comparaison commence demain sur sept jours complets. Un nouvel ajustement "
           "remplace la comparaison précédente. Aucun réglage ne changera automatiquement à la "
           "fin."),
        12,
        FilmTone::muted,
        prefs,
        m_content));
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(tr("Annuler"), m_content);
    cancel->setAutoDefault(false);
    m_apply = new QPushButton(tr("Appliquer ce changement"), m_content);
    m_apply->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_apply);
    column->addLayout(buttons);
    outer->addWidget(m_content);
    // Escape rejects the dialog, like "Annuler"; the host turns its end into the end of the proposal.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_apply, &QPushButton::clicked, &m_model, &WeeklyPracticeModel::applyProposal);
    connect(&m_model, &PageModel::changed, this, &AdjustmentPreviewSheet::sync);
    sync();
}

void AdjustmentPreviewSheet::follow(WeeklyPracticeModel& model,
                                    QPointer<AdjustmentPreviewSheet>& preview,
                                    QWidget* owner)
{
    if (model.proposed() && !preview) {
        preview = new AdjustmentPreviewSheet(model, owner);
        preview->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(preview, &QDialog::finished, &model, &WeeklyPracticeModel::cancelProposal);
        preview->open();
    } else if (!model.proposed() && preview) {
        preview->close();
    }
}

void AdjustmentPreviewSheet::sync()
{
    const std::optional<Step> original = m_model.previewOriginal();
    m_content->setVisible(original.has_value() && m_model.proposed().has_value());
    if (!original || !m_model.proposed()) {
        return;
    }
    m_name->setText(WeeklyPracticeModel::displayName(*original));
    m_now->setText(WeeklyPracticeModel::length(*original));
    m_next->setText(WeeklyPracticeModel::length(*m_model.proposed()));
    m_apply->setEnabled(!m_model.engaged());
}

AdjustmentExperimentView::AdjustmentExperimentView(WeeklyPracticeModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    const AccessibilityPrefs* prefs = model.context().accessibility;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_section = new FormSection(QString(), prefs, this);
    QVBoxLayout& measure = m_section->body();
    measure.setSpacing(8);
    measure.addWidget(
        PageKit::wrapped(tr("Ton ajustement, avant et après"), 15, FilmTone::primary, prefs, m_section));
    m_experimentStep = PageKit::wrapped(QString(), 14, FilmTone::primary, prefs, m_section);
    measure.addWidget(m_experimentStep);
    m_experimentRows = rowsGrid();
    measure.addLayout(m_experimentRows);
    m_filling = PageKit::wrapped(
        tr("La comparaison se complète au fil des matins, à partir du lendemain du changement."),
        13,
        FilmTone::muted,
        prefs,
        m_section);
    m_notCurrent = PageKit::wrapped(
        tr("Cette étape ou son horaire a changé depuis l’ajustement. Les chiffres ne représentent "
           "plus un seul changement."),
        13,
        FilmTone::primary,
        prefs,
        m_section);
    m_notCurrent->setInk(PageKit::Ink::warning);
    measure.addWidget(m_filling);
    measure.addWidget(m_notCurrent);
    measure.addWidget(PageKit::wrapped(
        tr("Ce sont des observations, pas une preuve de causalité. Les jours de repos et autres "
           "changements peuvent influencer les résultats. Aucun réglage n’est modifié "
           "automatiquement."),
        12,
        FilmTone::muted,
        prefs,
        m_section));
    column->addWidget(m_section);
}

void AdjustmentExperimentView::sync()
{
    setVisible(m_model.hasExperiment());
    if (m_model.hasExperiment()) {
        m_experimentStep->setText(m_model.experimentStep());
        fill(*m_experimentRows, m_model.experimentRows(), m_model.context().accessibility, m_section);
        m_filling->setVisible(m_model.experimentFilling());
        m_notCurrent->setVisible(!m_model.experimentCurrent());
    }
}

WeeklyPracticeBlock::WeeklyPracticeBlock(WeeklyPracticeModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    // The feedback form: where the desktop has no browser, the block says so with the address.
    model.setOpener([block = QPointer<QWidget>(this)](const QUrl& url) {
        static_cast<void>(DesktopOpen::openOrTell(url, block.data()));
    });
    const AccessibilityPrefs* prefs = model.context().accessibility;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    m_experiment = new AdjustmentExperimentView(model, this);
    column->addWidget(m_experiment);

    m_week = new FormSection(tr("Ta semaine, concrètement"), prefs, this);
    QVBoxLayout& week = m_week->body();
    m_weekRows = rowsGrid();
    week.addLayout(m_weekRows);
    week.addWidget(PageKit::wrapped(
        tr("Les propositions utilisent les sept derniers jours. Une nouvelle étape n’est pas "
           "considérée comme ignorée faute d’historique."),
        12,
        FilmTone::muted,
        prefs,
        m_week));
    m_milestones = rowsGrid();
    week.addLayout(m_milestones);
    m_nextText = PageKit::wrapped(QString(), 14, FilmTone::primary, prefs, m_week);
    week.addWidget(m_nextText);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    const auto button = [&](const QString& title, auto action) {
        auto* made = new QPushButton(title, m_week);
        buttons->addWidget(made);
        connect(made, &QPushButton::clicked, this, action);
        return made;
    };
    m_seeEngagement = button(tr("Voir mon engagement"), [this] { m_model.navigate(Page::engagement); });
    m_seeProposal = button(tr("Voir le changement proposé"), [this] { m_model.showProposal(); });
    m_replaceStep =
        button(tr("Remplacer ou personnaliser cette étape"), [this] { m_model.navigate(Page::ritual); });
    m_schedule = button(tr("Modifier mon horaire"), [this] { m_model.navigate(Page::schedule); });
    m_questions = button(tr("Personnaliser mes questions"), [this] { m_model.navigate(Page::ritual); });
    m_firstMorning = button(tr("Préparer mon premier matin"), [this] { m_model.navigate(Page::ritual); });
    buttons->addStretch(1);
    week.addLayout(buttons);
    week.addWidget(PageKit::wrapped(
        tr("Ces repères comptent les zelmars terminés, pas les ouvertures de l’app. Un jour encore "
           "en cours reste « À venir ». Ils restent sur cet ordinateur, sauf si tu choisis "
           "d’envoyer le bilan ci-dessous."),
        12,
        FilmTone::muted,
        prefs,
        m_week));
    column->addWidget(m_week);

    m_undo = new FormSection(tr("Ton dernier ajustement"), prefs, this);
    QVBoxLayout& undo = m_undo->body();
    m_undoStep =
        new ToneLabel(QString(), PageKit::font(15, QFont::DemiBold), FilmTone::primary, prefs, m_undo);
    undo.addWidget(m_undoStep);
    m_undoText = PageKit::wrapped(
        tr("Tu peux revenir au réglage précédent si cette étape n’a pas été modifiée depuis."),
        14,
        FilmTone::primary,
        prefs,
        m_undo);
    undo.addWidget(m_undoText);
    m_undoButton = new QPushButton(tr("Revenir à mon réglage précédent"), m_undo);
    undo.addWidget(m_undoButton, 0, Qt::AlignLeft);
    m_undoExplanation = PageKit::wrapped(QString(), 13, FilmTone::muted, prefs, m_undo);
    undo.addWidget(m_undoExplanation);
    m_restored = new SymbolLine(QStringLiteral("checkmark.circle"),
                                tr("Réglage précédent restauré."),
                                PageKit::font(14),
                                FilmTone::primary,
                                prefs,
                                m_undo);
    undo.addWidget(m_restored);
    column->addWidget(m_undo);
    connect(m_undoButton, &QPushButton::clicked, &m_model, &WeeklyPracticeModel::undo);

    connect(&m_model, &PageModel::changed, this, &WeeklyPracticeBlock::sync);
    sync();
}

QList<QPushButton*> WeeklyPracticeBlock::nextButtons() const
{
    QList<QPushButton*> shown;
    for (QPushButton* button :
         {m_seeEngagement, m_seeProposal, m_replaceStep, m_schedule, m_questions, m_firstMorning}) {
        if (!button->isHidden()) {
            shown << button;
        }
    }
    return shown;
}

void WeeklyPracticeBlock::sync()
{
    const AccessibilityPrefs* prefs = m_model.context().accessibility;
    m_experiment->sync();

    std::vector<WeeklyPracticeModel::Row> rows = m_model.weekRows();
    for (WeeklyPracticeModel::Row& row : m_model.skippedRows()) {
        rows.push_back(std::move(row));
    }
    fill(*m_weekRows, rows, prefs, m_week);
    fill(*m_milestones, m_model.milestoneRows(), prefs, m_week);
    m_nextText->setText(m_model.nextStepText());
    const WeeklyPracticeModel::NextStep next = m_model.nextStep();
    using NextStep = WeeklyPracticeModel::NextStep;
    m_seeEngagement->setVisible(next == NextStep::engaged);
    m_seeProposal->setVisible(next == NextStep::proposal);
    m_replaceStep->setVisible(next == NextStep::proposal);
    m_schedule->setVisible(next == NextStep::proposal);
    m_questions->setVisible(next == NextStep::keep);
    m_firstMorning->setVisible(next == NextStep::first);

    using UndoState = WeeklyPracticeModel::UndoState;
    const UndoState undo = m_model.undoState();
    const bool card = undo == UndoState::possible || undo == UndoState::blocked;
    m_undo->setVisible(undo != UndoState::none);
    m_undo->setHeader(card ? tr("Ton dernier ajustement") : QString());
    for (QWidget* part : {static_cast<QWidget*>(m_undoStep),
                          static_cast<QWidget*>(m_undoText),
                          static_cast<QWidget*>(m_undoButton)}) {
        part->setVisible(card);
    }
    m_undoStep->setText(m_model.undoStep());
    m_undoButton->setEnabled(undo == UndoState::possible);
    m_undoExplanation->setText(m_model.undoExplanation());
    m_undoExplanation->setVisible(card && !m_model.undoExplanation().isEmpty());
    m_restored->setVisible(undo == UndoState::restored);

    AdjustmentPreviewSheet::follow(m_model, m_preview, this);
}

ReturnToPracticeCard::ReturnToPracticeCard(WeeklyPracticeModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    const AccessibilityPrefs* prefs = model.context().accessibility;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* section = new FormSection(tr("Reprendre à ton rythme"), prefs, this);
    section->body().addWidget(
        PageKit::wrapped(tr("Quelques matins sont passés. Tu peux simplement reprendre là où tu en étais, "
                            "un matin après l’autre."),
                         14,
                         FilmTone::primary,
                         prefs,
                         section));
    m_engaged =
        PageKit::wrapped(tr("Ton engagement reste actif. Tu peux relire ton zelmar avant de reprendre."),
                         13,
                         FilmTone::muted,
                         prefs,
                         section);
    section->body().addWidget(m_engaged);
    auto* buttons = new QHBoxLayout;
    m_lighter = new QPushButton(tr("Préparer une reprise plus légère"), section);
    auto* ritual = new QPushButton(tr("Revoir mon zelmar"), section);
    m_later = new QPushButton(tr("Plus tard"), section);
    m_later->setFlat(true);
    buttons->addWidget(m_lighter);
    buttons->addWidget(ritual);
    buttons->addStretch(1);
    buttons->addWidget(m_later);
    section->body().addLayout(buttons);
    column->addWidget(section);
    connect(m_lighter, &QPushButton::clicked, &m_model, &WeeklyPracticeModel::openReview);
    connect(ritual, &QPushButton::clicked, &m_model, [this] { m_model.navigate(Page::ritual); });
    connect(m_later, &QPushButton::clicked, this, [this] {
        m_dismissed = true;
        sync();
    });
    connect(&m_model, &PageModel::changed, this, &ReturnToPracticeCard::sync);
    sync();
}

void ReturnToPracticeCard::startVisit()
{
    m_dismissed = false;
    sync();
}

void ReturnToPracticeCard::sync()
{
    setVisible(!m_dismissed && m_model.onboarded() && m_model.returning());
    const bool engaged = m_model.engaged();
    m_engaged->setVisible(engaged);
    m_lighter->setVisible(!engaged);
}

WeeklySummaryCard::WeeklySummaryCard(WeeklyPracticeModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    const AccessibilityPrefs* prefs = model.context().accessibility;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* section = new FormSection(QString(), prefs, this);
    m_disclosure = new Disclosure(tr("Mon accompagnement de la semaine"), prefs, section);
    QVBoxLayout& body = m_disclosure->body();
    body.setSpacing(8);
    body.addSpacing(10);
    body.addWidget(new ToneLabel(tr("Tes sept derniers jours"),
                                 PageKit::font(15, QFont::DemiBold),
                                 FilmTone::primary,
                                 prefs,
                                 m_disclosure));
    m_rows = rowsGrid();
    body.addLayout(m_rows);
    m_caption = PageKit::wrapped(QString(), 12, FilmTone::muted, prefs, m_disclosure);
    body.addWidget(m_caption);
    m_open = new QPushButton(tr("Voir mon bilan et donner un retour"), m_disclosure);
    m_open->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    body.addWidget(m_open, 0, Qt::AlignLeft);
    section->body().addWidget(m_disclosure);
    column->addWidget(section);
    connect(m_open, &QPushButton::clicked, &m_model, &WeeklyPracticeModel::openReview);
    connect(&m_model, &PageModel::changed, this, &WeeklySummaryCard::sync);
    sync();
}

void WeeklySummaryCard::sync()
{
    setVisible(m_model.onboarded());
    fill(*m_rows, m_model.weekRows(), m_model.context().accessibility, this);
    m_caption->setText(m_model.summaryCaption());
}

PracticeReviewSheet::PracticeReviewSheet(PageContext& context, WindowStyle style, QWidget* parent)
    : QDialog(parent)
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Mon bilan"));
    resize(760, 720);
    m_model = new WeeklyPracticeModel(context, this);
    m_model->setShown(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    auto* header = new QHBoxLayout;
    header->addWidget(new ToneLabel(
        tr("Mon bilan"), PageKit::font(22, QFont::Bold), FilmTone::primary, context.accessibility, this));
    header->addStretch(1);
    auto* close = new QPushButton(tr("Fermer"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    column->addLayout(header);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(20);
    m_reportModel = new ReportCardModel(context, this);
    m_reportModel->setShown(true);
    if (style == WindowStyle::classic) {
        // How the practice goes is told before the anonymous summary is offered.
        m_classicPractice = new ClassicWeeklyPracticeSection(*m_model, content);
        m_feedback = new PracticeFeedbackSection(*m_model, WindowStyle::classic, content);
        m_report = new PracticeReportSection(*m_reportModel, WindowStyle::classic, content);
        stack->addWidget(m_classicPractice);
        stack->addWidget(m_feedback);
        stack->addWidget(m_report);
    } else {
        m_block = new WeeklyPracticeBlock(*m_model, content);
        m_feedback = new PracticeFeedbackSection(*m_model, WindowStyle::film, content);
        m_report = new PracticeReportSection(*m_reportModel, WindowStyle::film, content);
        stack->addWidget(m_block);
        stack->addWidget(m_feedback);
        stack->addWidget(m_report);
    }
    stack->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    connect(
        this, &QDialog::finished, this, [&context] { context.model.practice().setPracticeReview(false); });
}
