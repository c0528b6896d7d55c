/*
 * Lays out a proposed settings restore so that the user can compare before and after, then confirm
 * or cancel. The descriptive text is read from the preview model once, in the constructor;
 * afterwards only the two warning lines and the confirm button change, through `sync` at each
 * `changed` signal. Both answers go to the model, and no method here hides the dialog itself.
 */
#include "app/views/window/SettingsRestoreSheet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/viewmodels/shared/PageContext.h"
#include "app/views/kit/PageKit.h"

// The proposal is moved into the preview, so the body reads it back through `m_preview`. The
// preview is a child of the sheet and is destroyed with it.
SettingsRestoreSheet::SettingsRestoreSheet(PageContext& context, SettingsRestore proposal, QWidget* parent)
    : QDialog(parent)
    , m_preview(new SettingsRestorePreview(context, std::move(proposal), this))
{
    const AccessibilityPrefs* prefs = context.accessibility;
    const QString title = tr("Avant de restaurer tes réglages");
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    setFixedSize(640, 570);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(new ToneLabel(title, PageKit::font(22, QFont::Bold), FilmTone::primary, prefs, this));

    auto* scroll = new QScrollArea(this);
    // The content takes the viewport's width, so the long labels wrap and the sheet needs no
    // horizontal scroll bar.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 8, 0);
    body->setSpacing(12);
    // Appends a wrapped label to the body, so the order of the calls is the order on screen. It
    // returns the label for the two warnings, which `sync` needs later.
    const auto text =
        [&](const QString& value, int pixels, FilmTone tone, QFont::Weight weight = QFont::Normal) {
            auto* label = new ToneLabel(value, PageKit::font(pixels, weight), tone, prefs, content);
            label->setWordWrap(true);
            body->addWidget(label);
            return label;
        };
    const SettingsRestorePreview& preview = *m_preview;
    text(preview.proposal().filename, 17, FilmTone::primary, QFont::DemiBold);
    // Without a creation date the line is muted, to set it apart from a known date.
    text(preview.createdText(), 14, preview.proposal().createdAt ? FilmTone::primary : FilmTone::muted);
    if (!preview.versionText().isEmpty()) {
        text(preview.versionText(), 14, FilmTone::primary);
    }
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(10);
    const auto cell = [&](const QString& value, int row, int col, bool bold) {
        grid->addWidget(new ToneLabel(value,
                                      PageKit::font(14, bold ? QFont::Bold : QFont::Normal),
                                      FilmTone::primary,
                                      prefs,
                                      content),
                        row,
                        col,
                        Qt::AlignLeft);
    };
    cell(tr("Actuellement"), 0, 1, true);
    cell(tr("Après restauration"), 0, 2, true);
    // Row 0 holds the two headings, above columns 1 and 2; column 0 is left for the labels, so the
    // data starts at row 1.
    int row = 1;
    for (const SettingsRestorePreview::Row& line : preview.grid()) {
        cell(line.label, row, 0, false);
        cell(line.current, row, 1, false);
        cell(line.after, row, 2, false);
        ++row;
    }
    // Column 3 holds nothing and takes all the spare width, which keeps the three real columns
    // together on the left.
    grid->setColumnStretch(3, 1);
    body->addLayout(grid);
    for (const QString& program : preview.programLines()) {
        text(program, 14, FilmTone::primary);
    }
    text(SettingsRestorePreview::pausedNote(), 14, FilmTone::muted);
    for (const SettingsRestorePreview::StepLine& step : preview.stepLines()) {
        body->addWidget(
            new SymbolLine(step.symbol, step.title, PageKit::font(14), FilmTone::primary, prefs, content));
    }
    text(SettingsRestorePreview::keptNote(), 14, FilmTone::primary);
    // Both warnings are always created, so that they have a fixed place in the column; `sync` only
    // shows or hides them.
    m_engaged = text(tr("Import impossible pendant un engagement."), 14, FilmTone::primary);
    m_engaged->setInk(PageKit::Ink::warning);
    m_failed =
        text(tr("Restauration non confirmée. Vérifie les droits du dossier ou les réglages modifiés depuis "
                "l’aperçu."),
             14,
             FilmTone::primary);
    m_failed->setInk(PageKit::Ink::warning);
    body->addStretch(1);
    scroll->setWidget(content);
    // Only this part stretches and scrolls: in the fixed height of 570 the title and the buttons
    // stay in view however many lines the proposal brings.
    column->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(tr("Annuler"), this);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    m_confirm = new QPushButton(tr("Sauvegarder puis restaurer"), this);
    // Enter confirms while this button is enabled, unless Annuler has the focus: as an
    // auto-default button it then takes Enter itself.
    m_confirm->setDefault(true);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &SettingsRestoreSheet::reject);
    connect(m_confirm, &QPushButton::clicked, m_preview, &SettingsRestorePreview::confirm);
    connect(m_preview, &SettingsRestorePreview::changed, this, &SettingsRestoreSheet::sync);
    // Sets the first state: until this call both warnings count as visible and the confirm button
    // as enabled, whatever the model says.
    sync();
}

SettingsRestoreSheet::~SettingsRestoreSheet() = default;

// Does not call `QDialog::reject`, so Annuler, Escape and the title bar's close button only tell
// the model, and the sheet stays on screen until it is taken down from outside.
void SettingsRestoreSheet::reject()
{
    // The window closes the sheet once the proposal is gone.
    m_preview->cancel();
}

// Derives everything from the model and keeps no state of its own, so it can run at any time and
// any number of times.
void SettingsRestoreSheet::sync()
{
    m_engaged->setVisible(m_preview->engaged());
    m_failed->setVisible(m_preview->failed());
    m_confirm->setEnabled(m_preview->canConfirm());
}
