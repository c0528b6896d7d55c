/*
 * Builds the guide's stages as widgets and keeps them in step with `GuideModel`. The flow asks
 * `buildStage` for a page, and the builders store the controls that change in members, which
 * `sync` then fills from the model. The stages therefore have to be built before `sync` runs.
 * Clicks go back to the model, except the demo and video links, which go to the replaceable
 * opener.
 */
#include "app/views/shared/guide/GuidePage.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/viewmodels/window/MainModel.h"
#include "app/views/kit/DesktopOpen.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/lock/LockPreview.h"
#include "app/views/shared/RitualPageFlow.h"
#include "core/store/Store.h"

namespace {

// Gives a page without a parent, for the flow that asked for it, and hands its layout back through
// `column` for the caller to fill.
QWidget* guideStagePage(QVBoxLayout*& column)
{
    auto* page = new QWidget;
    column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(18);
    return page;
}

}  // namespace

// The base class needs a reference to the model at construction, so the model is created first and
// passed on to the private constructor.
GuidePage::GuidePage(PageContext& context, QWidget* parent)
    : GuidePage(new GuideModel(context), parent)
{}

GuidePage::GuidePage(GuideModel* model, QWidget* parent)
    : PageWidget(*model, parent)
    , m_model(model)
    , m_opener([this](const QUrl& url) { static_cast<void>(DesktopOpen::openOrTell(url, this)); })
{
    // Makes the page the model's parent, so that Qt deletes the model together with the page.
    m_model->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_flow = new RitualPageFlow(m_model->flow(), m_model->context().accessibility, this);
    // Stages count from 0 and the questions come last, so the number of stages is that index plus
    // one: a last index of 7 means eight stages. The second function lets the flow have freshly
    // built controls filled by `sync`.
    m_flow->addStages(
        GuideModel::questionsStage + 1, [this](int stage) { return buildStage(stage); }, [this] { sync(); });
    column->addWidget(m_flow);
    start();
}

GuidePage::~GuidePage() = default;

// Builds the card of one point and records its changing parts in `m_rows[index]`, where `sync` and
// the accessors find them. Building the same point again replaces those pointers.
QWidget* GuidePage::journeyRow(int index, QWidget* parent)
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    const GuideModel::Point point = GuideModel::point(index);
    auto* card = new FilmCard(20, 22, prefs, parent);
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    // The unchecked cast relies on a `FilmCard` having a vertical box as its layout; the other
    // builders do the same.
    static_cast<QVBoxLayout*>(card->layout())->addLayout(row);
    Row& parts = m_rows[index];
    parts.mark = new FilmCard(14, 0, prefs, card);
    parts.mark->setFixedSize(46, 46);
    QLayout* markLayout = parts.mark->layout();
    // The mark is 46 wide, and 12 of margin on both sides leaves 46 - 24 = 22, the size of the
    // symbols.
    markLayout->setContentsMargins(12, 12, 12, 12);
    parts.doneSymbol = new ToneSymbol(QStringLiteral("checkmark"), 22, FilmTone::primary, prefs, parts.mark);
    parts.doneSymbol->useAccent();
    parts.todoSymbol =
        new ToneSymbol(QStringLiteral("circle.dotted"), 22, FilmTone::muted, prefs, parts.mark);
    // Both symbols share the mark, and `sync` hides one of them, so a change of state needs no new
    // widget.
    markLayout->addWidget(parts.doneSymbol);
    markLayout->addWidget(parts.todoSymbol);
    row->addWidget(parts.mark, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    auto* title = PageKit::wrapped(point.title, 20, FilmTone::primary, prefs, card, QFont::Medium);
    title->setAccessibleDescription(tr("En-tête"));
    texts->addWidget(title);
    texts->addWidget(PageKit::wrapped(point.detail, 15, FilmTone::muted, prefs, card));
    parts.button = new QPushButton(point.button, card);
    // `index` is captured by value, since the click comes long after this call has returned.
    connect(parts.button, &QPushButton::clicked, m_model, [this, index] { m_model->act(index); });
    texts->addWidget(parts.button, 0, Qt::AlignLeft);
    row->addLayout(texts, 1);
    return card;
}

// Builds the introduction, progress and resume button for stage 0, then a point's card when the
// model ties one to the stage. The two tests are independent, so a stage may get both parts or
// neither.
QWidget* GuidePage::stagePoint(int stage)
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = guideStagePage(column);
    if (stage == 0) {
        column->addWidget(
            PageKit::wrapped(tr("Un petit zelmar, un essai, puis ton premier vrai matin. Tu choisis quand "
                                "activer Zelmar et l’engagement reste facultatif."),
                             15,
                             FilmTone::muted,
                             prefs,
                             page));
        auto* progress = new QVBoxLayout;
        progress->setSpacing(8);
        auto* line = new QHBoxLayout;
        line->addWidget(
            PageKit::wrapped(tr("Préparation"), 14, FilmTone::primary, prefs, page, QFont::Medium), 1);
        // Stays empty until `sync` writes the model's text.
        m_ready = new ToneLabel(QString(), PageKit::font(14), FilmTone::muted, prefs, page);
        line->addWidget(m_ready);
        progress->addLayout(line);
        m_bar = new QProgressBar(page);
        // One unit per point, so `sync` can pass the number of ready points as it is: 3 ready
        // points set the value 3.
        m_bar->setRange(0, GuideModel::pointCount);
        m_bar->setTextVisible(false);
        m_bar->setAccessibleName(tr("Préparation"));
        progress->addWidget(m_bar);
        column->addLayout(progress);
        m_resume = new QPushButton(tr("Reprendre mon installation"), page);
        connect(m_resume, &QPushButton::clicked, m_model, &GuideModel::resume);
        column->addWidget(m_resume, 0, Qt::AlignLeft);
    }
    if (const std::optional<int> point = GuideModel::pointOfStage(stage)) {
        column->addWidget(journeyRow(*point, page));
    }
    // Takes the spare height, so the content stays at the top of the page.
    column->addStretch(1);
    return page;
}

QWidget* GuidePage::buildStage(int stage)
{
    // The lock and the questions have pages of their own; all other stages go through
    // `stagePoint`.
    if (stage == GuideModel::lockStage) {
        return stageLock();
    }
    if (stage == GuideModel::questionsStage) {
        return stageQuestions();
    }
    return stagePoint(stage);
}

QWidget* GuidePage::stageLock()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = guideStagePage(column);
    auto* card = new FilmCard(22, 22, prefs, page);
    auto* inner = static_cast<QVBoxLayout*>(card->layout());
    inner->setSpacing(12);
    inner->addWidget(PageKit::wrapped(
        tr("À quoi ressemble le verrou ?"), 22, FilmTone::primary, prefs, card, QFont::Bold));
    // Created without its content, which `sync` supplies through `setInputs`.
    m_miniature = LockPreview::forPage(m_model->context(), card);
    m_miniature->setMaximumWidth(320);
    inner->addWidget(m_miniature, 0, Qt::AlignLeft);
    m_demo = new QPushButton(tr("Essayer la démo interactive"), card);
    // The address and the opener are both looked up at the click, so an opener set after the page
    // was built is the one used.
    connect(m_demo, &QPushButton::clicked, this, [this] { m_opener(m_model->demoUrl()); });
    inner->addWidget(m_demo, 0, Qt::AlignLeft);
    inner->addWidget(PageKit::wrapped(
        tr("La démo du site utilise un ordinateur fictif. Pour préparer ton vrai matin, fais "
           "aussi l’essai dans Zelmar."),
        14,
        FilmTone::muted,
        prefs,
        card));
    m_video = new QPushButton(tr("Voir un matin en vidéo"), card);
    connect(m_video, &QPushButton::clicked, this, [this] { m_opener(m_model->videoUrl()); });
    inner->addWidget(m_video, 0, Qt::AlignLeft);
    column->addWidget(card);
    column->addStretch(1);
    return page;
}

QWidget* GuidePage::stageQuestions()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = guideStagePage(column);
    column->addWidget(PageKit::wrapped(
        tr("Questions utiles avant de commencer"), 22, FilmTone::primary, prefs, page, QFont::Bold));
    for (int index = 0; index < GuideModel::questionCount; ++index) {
        const GuideModel::Question entry = GuideModel::question(index);
        auto* card = new FilmCard(16, 18, prefs, page);
        auto* inner = static_cast<QVBoxLayout*>(card->layout());
        auto* disclosure = new Disclosure(entry.question, prefs, card);
        disclosure->setFollowsModel(true);
        auto* answer = PageKit::wrapped(entry.answer, 15, FilmTone::muted, prefs, disclosure);
        answer->setContentsMargins(0, 8, 0, 8);
        disclosure->body().addWidget(answer);
        // Reports the disclosure's state to the model, which holds the index of the open question.
        // `sync` sets all the disclosures from that index, so no more than one stays expanded.
        connect(&disclosure->header(), &QAbstractButton::clicked, m_model, [this, index, disclosure] {
            m_model->setQuestionOpen(index, disclosure->expanded());
        });
        inner->addWidget(disclosure);
        column->addWidget(card);
        m_questions[index] = disclosure;
    }
    auto* feedback = new QPushButton(tr("Faire un retour…"), page);
    connect(feedback, &QPushButton::clicked, m_model, &GuideModel::openFeedback);
    column->addWidget(feedback, 0, Qt::AlignLeft);
    column->addStretch(1);
    return page;
}

void GuidePage::sync()
{
    // Setting the widgets below may lead back here through their signals or the model; the inner
    // call returns at once and the outer one finishes the pass.
    if (m_syncing) {
        return;
    }
    m_syncing = true;
    for (int index = 0; index < GuideModel::pointCount; ++index) {
        const bool done = m_model->done(index);
        Row& row = m_rows[index];
        row.doneSymbol->setVisible(done);
        row.todoSymbol->setVisible(!done);
        // The symbols are only visual, so the state is also given as the mark's accessible name.
        row.mark->setAccessibleName(done ? tr("Fait") : tr("À faire"));
    }
    m_ready->setText(m_model->readyText());
    m_bar->setValue(m_model->readyCount());
    m_resume->setVisible(m_model->canResume());
    // The miniature takes its steps, look and reason from the settings draft on each pass, so it
    // follows changes made there.
    const Config& draft = m_model->context().model.settingsDraft().draft();
    m_miniature->setInputs(
        {draft.steps, draft.lockLook.effective(), m_model->context().store.directory(), draft.why, 0, {}});
    for (int index = 0; index < GuideModel::questionCount; ++index) {
        // With question 2 open, disclosure 2 is expanded and the others are collapsed, including
        // one the person had opened before.
        m_questions[index]->setExpanded(m_model->openQuestion() == index);
    }
    // Must be reached on each completed pass: a flag left set would turn all later calls into
    // no-ops.
    m_syncing = false;
}
