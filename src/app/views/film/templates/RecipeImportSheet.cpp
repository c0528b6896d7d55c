/*
 * Shows the steps of a proposed recipe as checkable cards and lets the user confirm or cancel the
 * import. The RecipeImport object, a child of the dialog, holds the selection; the check boxes
 * report to it, and its changed signal runs sync(), which copies the result back into the widgets.
 * Confirming and cancelling are also passed to that object, and the dialog does not close itself
 * for either.
 */
#include "app/views/film/templates/RecipeImportSheet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/viewmodels/shared/PageContext.h"
#include "app/views/kit/FilmStyle.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/Symbols.h"

namespace {}  // namespace

RecipeImportSheet::RecipeImportSheet(PageContext& context, const RecipeProposal& proposal, QWidget* parent)
    : QDialog(parent)
    , m_import(new RecipeImport(context, proposal, this))
{
    const AccessibilityPrefs* prefs = context.accessibility;
    setWindowTitle(tr("Choisir les étapes du modèle"));
    setWindowModality(Qt::WindowModal);
    resize(620, 620);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    auto* header = new QHBoxLayout;
    header->addWidget(
        PageKit::wrapped(tr("Choisir les étapes du modèle"), 22, FilmTone::primary, prefs, this, QFont::Bold),
        1);
    m_cancel = new QPushButton(tr("Annuler"), this);
    // Inside a dialog, push buttons are auto-default. Turning that off keeps Return from
    // cancelling when this button has the focus.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &RecipeImportSheet::reject);
    header->addWidget(m_cancel, 0, Qt::AlignTop);
    column->addLayout(header);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    auto* inner = new QVBoxLayout(body);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(16);
    inner->addWidget(
        PageKit::wrapped(tr("Seules les étapes cochées seront ajoutées après confirmation. Tes étapes et tes "
                            "autres réglages sont conservés."),
                         14,
                         FilmTone::muted,
                         prefs,
                         body));
    for (const Step& step : m_import->proposal().steps) {
        auto* box = new FilmCard(10, 14, prefs, body);
        auto* lines = static_cast<QVBoxLayout*>(box->layout());
        lines->setSpacing(6);
        auto* check = new QCheckBox(RecipeImport::stepTitle(step), box);
        // The icon is drawn in the check box's text colour as it is now; sync() does not redraw
        // it.
        check->setIcon(Symbols::icon(step.symbolName(), check->palette().color(QPalette::WindowText)));
        // The slot keeps its own copy of the ID, which is also the key under which sync() finds
        // the box.
        const QUuid id = step.id;
        connect(check, &QCheckBox::toggled, m_import, [this, id](bool on) { m_import->setSelected(id, on); });
        lines->addWidget(check);
        if (!step.prompt.isEmpty()) {
            lines->addWidget(PageKit::wrapped(step.prompt, 13, FilmTone::muted, prefs, box));
        }
        for (const QString& line : RecipeImport::stepLines(step)) {
            lines->addWidget(PageKit::wrapped(line, 13, FilmTone::muted, prefs, box));
        }
        inner->addWidget(box);
        m_boxes[id] = check;
    }
    // Left empty here, like the commitment note below; the sync() call that ends the constructor
    // fills both.
    m_length = PageKit::wrapped(QString(), 15, FilmTone::primary, prefs, body, QFont::DemiBold);
    inner->addWidget(m_length);
    inner->addWidget(PageKit::wrapped(m_import->destinationText(), 14, FilmTone::primary, prefs, body));
    m_connection = PageKit::wrapped(m_import->connectionNote(), 14, FilmTone::primary, prefs, body);
    inner->addWidget(m_connection);
    m_commitment = PageKit::wrapped(QString(), 14, FilmTone::muted, prefs, body);
    inner->addWidget(m_commitment);
    inner->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    m_confirm = new QPushButton(tr("Confirmer l’ajout"), this);
    m_confirm->setDefault(true);
    // The result of confirm() is dropped on purpose, since the slot has nothing to do with it.
    connect(m_confirm, &QPushButton::clicked, m_import, [this] { static_cast<void>(m_import->confirm()); });
    footer->addWidget(m_confirm);
    column->addLayout(footer);

    connect(m_import, &RecipeImport::changed, this, &RecipeImportSheet::sync);
    sync();
}

RecipeImportSheet::~RecipeImportSheet() = default;

// Replaces QDialog::reject without calling it, so Escape, the close button of the window and the
// cancel button all end in cancel(). The dialog stays visible until something outside this class
// closes it.
void RecipeImportSheet::reject()
{
    m_import->cancel();
}

void RecipeImportSheet::sync()
{
    for (const auto& [id, box] : m_boxes) {
        // No signal blocker is needed: setChecked emits toggled just on a real change, and the
        // slot then sends the model the value it already has.
        box->setChecked(m_import->isSelected(id));
    }
    m_length->setText(m_import->lengthText());
    m_connection->setVisible(!m_import->connectionNote().isEmpty());
    // Read on each sync because it can change with the selection; an empty note hides its label so
    // that no gap remains.
    const QString commitment = m_import->commitmentNote();
    m_commitment->setText(commitment);
    m_commitment->setVisible(!commitment.isEmpty());
    m_confirm->setEnabled(m_import->canConfirm());
}
