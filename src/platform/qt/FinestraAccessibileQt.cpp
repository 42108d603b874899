/*
 * Gives screen readers a different view of a window: a dialog form gets the Dialog role with its
 * modal state, and the widget holding a form's table of labels lists one table interface in place
 * of those labels. interfacciaFinestra picks the interface per object. ContenitoreConTabella
 * creates a TabellaQt, which creates one header CellaQt per column and one body CellaQt per cell,
 * stored row by row. Ownership runs the same way: the container interface deletes the table, and
 * the table deletes its cells. Cells reach labels only through guarded widget pointers.
 */
#include "platform/qt/FinestraAccessibileQt.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "platform/qt/FinestraQt.h"
#include "platform/qt/TestiQt.h"

namespace velmo {

namespace {

// Declared ahead because each cell refers back to its table.
class TabellaQt;

// A cell of the table, or with row -1 the header of its column. It holds
// no control of the form, which may be gone before the widgets: its text is
// its own, or else read from its label's widget, which also places it.
class CellaQt : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  // Headers are built with a null `posto` and their column's title as text.
  CellaQt(const TabellaQt& tabella, int riga, int colonna, QWidget* posto, QString testo)
      : tabella_(tabella), riga_(riga), colonna_(colonna), posto_(posto), testo_(std::move(testo)) {}

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  // Only the Name is answered: the cell's own text if it has one, otherwise the current trimmed
  // text of its label, so changes to the label are read without rebuilding the table.
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return {};
    if (!testo_.isEmpty()) return testo_;
    const auto* etichetta = qobject_cast<const QLabel*>(posto_.data());
    return etichetta ? etichetta->text().trimmed() : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return riga_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    // A cell with no widget counts as visible for as long as its table is valid.
    s.invisible = !isValid() || (posto_ && !posto_->isVisible());
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return colonna_; }
  int rowIndex() const override { return riga_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

 private:
  // A reference is enough: the table deletes its cells in its destructor, so no cell outlives it.
  const TabellaQt& tabella_;
  int riga_, colonna_;
  // Becomes null when the label widget is destroyed, after which text() and rect() fall back.
  QPointer<QWidget> posto_;
  QString testo_;
};

// The table over the labels of a window; it lives as long as the interface
// of the widget that holds its cells, which lists it among its children.
class TabellaQt : public QAccessibleInterface, public QAccessibleTableInterface {
 public:
  TabellaQt(QWidget& contenitore, const FinestraQt& finestra, const TabellaAccessibile& t)
      : contenitore_(&contenitore) {
    nome_ = testoQt(t.nome);
    for (std::size_t c = 0; c < t.colonne.size(); ++c)
      intestazioni_.push_back(new CellaQt(*this, -1, static_cast<int>(c), nullptr, testoQt(t.colonne[c])));
    for (std::size_t r = 0; r < t.righe.size(); ++r)
      for (std::size_t c = 0; c < t.righe[r].size() && c < t.colonne.size(); ++c) {
        const TabellaAccessibile::Cella& cella = t.righe[r][c];
        // A cell whose control has no widget in this window gets none and is placed by rect()'s
        // fallback.
        QWidget* posto = cella.controllo ? finestra.widgetDi(*cella.controllo) : nullptr;
        celle_.push_back(new CellaQt(*this, static_cast<int>(r), static_cast<int>(c), posto, testoQt(cella.testo)));
      }
    colonne_ = static_cast<int>(t.colonne.size());
  }
  ~TabellaQt() override {
    // Interfaces without an object are the program's to let go.
    for (CellaQt* c : celle_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(c));
    for (CellaQt* c : intestazioni_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(c));
  }

  // std::vector::at throws for a column out of range, so callers check the range first.
  QAccessibleInterface* intestazione(int colonna) const { return intestazioni_.at(static_cast<std::size_t>(colonna)); }

  // True until the container widget is destroyed.
  bool isValid() const override { return contenitore_; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return contenitore_ ? contenitore_->window()->windowHandle() : nullptr; }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  // Searches body cells only, in order, and returns the first whose screen rectangle holds the
  // point.
  QAccessibleInterface* childAt(int x, int y) const override {
    for (CellaQt* c : celle_)
      if (c->rect().contains(x, y)) return c;
    return nullptr;
  }
  // The container's interface, which is a ContenitoreConTabella when interfacciaFinestra made one.
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(contenitore_); }
  QAccessibleInterface* child(int i) const override {
    return i >= 0 && i < childCount() ? celle_[static_cast<std::size_t>(i)] : nullptr;
  }
  int childCount() const override { return static_cast<int>(celle_.size()); }
  // Headers are reached through columnHeaderCells and are not children, so they give -1 here.
  int indexOfChild(const QAccessibleInterface* figlio) const override {
    for (std::size_t i = 0; i < celle_.size(); ++i)
      if (celle_[i] == figlio) return static_cast<int>(i);
    return -1;
  }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? nome_ : QString(); }
  void setText(QAccessible::Text, const QString&) override {}
  // Null rectangles of unplaced cells leave the union unchanged.
  QRect rect() const override {
    QRect r;
    for (CellaQt* c : celle_) r |= c->rect();
    return r;
  }
  QAccessible::Role role() const override { return QAccessible::Table; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    s.invisible = !contenitore_ || !contenitore_->isVisible();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int riga, int colonna) const override {
    if (riga < 0 || colonna < 0 || riga >= rowCount() || colonna >= colonne_) return nullptr;
    // Row-major order: with 3 columns, cell (2, 1) is at index 2*3+1 = 7.
    return celle_[static_cast<std::size_t>(riga * colonne_ + colonna)];
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int colonna) const override {
    return colonna >= 0 && colonna < colonne_ ? intestazione(colonna)->text(QAccessible::Name) : QString();
  }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return colonne_; }
  // Integer division: 7 cells in 3 columns report 2 rows.
  int rowCount() const override { return colonne_ ? static_cast<int>(celle_.size()) / colonne_ : 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  QPointer<QWidget> contenitore_;
  QString nome_;
  int colonne_ = 0;
  std::vector<CellaQt*> intestazioni_, celle_;
};

bool CellaQt::isValid() const { return tabella_.isValid(); }
QWindow* CellaQt::window() const { return tabella_.window(); }
// const_cast because Qt's interface returns a non-const pointer from a const method.
QAccessibleInterface* CellaQt::parent() const { return const_cast<TabellaQt*>(&tabella_); }
QAccessibleInterface* CellaQt::table() const { return const_cast<TabellaQt*>(&tabella_); }
QList<QAccessibleInterface*> CellaQt::columnHeaderCells() const {
  // A body cell names the header of its own column; a header has none.
  return riga_ < 0 ? QList<QAccessibleInterface*>{} : QList<QAccessibleInterface*>{tabella_.intestazione(colonna_)};
}
QRect CellaQt::rect() const {
  // The label's top-left corner mapped to screen coordinates, with its size.
  if (posto_) return QRect(posto_->mapToGlobal(QPoint(0, 0)), posto_->size());
  // A header, or a cell drawn by no label of its own: beside the next cell.
  const QAccessibleInterface* vicina = riga_ < 0 ? nullptr : tabella_.cellAt(riga_, colonna_ + 1);
  return vicina ? vicina->rect().translated(-vicina->rect().width(), 0) : QRect();
}

class FinestraAccessibile : public QAccessibleWidget {
 public:
  explicit FinestraAccessibile(FinestraQt* w) : QAccessibleWidget(w, QAccessible::Dialog) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // QWidget::isModal is true for any modality other than NonModal, so this follows what mostra()
    // last set.
    s.modal = widget()->isModal();
    return s;
  }
};

// The widget that holds a table's cells (the client area, or a container
// inside it): the table among its children in place of the labels it reads.
class ContenitoreConTabella : public QAccessibleWidget {
 public:
  ContenitoreConTabella(QWidget* contenitore, FinestraQt& finestra, const TabellaAccessibile& t)
      : QAccessibleWidget(contenitore, QAccessible::Client), tabella_(new TabellaQt(*contenitore, finestra, t)) {
    for (const auto& riga : t.righe)
      for (const auto& cella : riga)
        if (cella.controllo) sostituiti_.push_back(finestra.widgetDi(*cella.controllo));
  }
  // Frees the table, whose destructor in turn frees its cells.
  ~ContenitoreConTabella() override { QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(tabella_)); }

  int childCount() const override { return static_cast<int>(figli().size()); }
  QAccessibleInterface* child(int i) const override {
    // Recomputed on each call, so children added to or removed from the widget later are picked
    // up.
    const auto f = figli();
    return i >= 0 && i < f.size() ? f.at(i) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* figlio) const override {
    // indexOf returns -1 for an interface that is not listed.
    return static_cast<int>(figli().indexOf(const_cast<QAccessibleInterface*>(figlio)));
  }

 private:
  QList<QAccessibleInterface*> figli() const {
    QList<QAccessibleInterface*> f;
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
      QAccessibleInterface* c = QAccessibleWidget::child(i);
      // Compared by object: a replaced label's own interface is left out, and every other child
      // keeps Qt's order.
      if (c && std::find(sostituiti_.begin(), sostituiti_.end(), c->object()) == sostituiti_.end()) f << c;
    }
    // The table always comes last, so its index equals the count of the remaining children.
    f << tabella_;
    return f;
  }

  TabellaQt* tabella_;
  std::vector<QObject*> sostituiti_;
};

// The widget that holds the first cell of the window's table, if any.
QWidget* contenitoreDellaTabella(const FinestraQt& f) {
  // A form with no table, or a table with no columns, has no container.
  const TabellaAccessibile* t = f.tabellaAccessibile();
  if (!t || t->colonne.empty()) return nullptr;
  for (const auto& riga : t->righe)
    for (const auto& cella : riga)
      if (const QWidget* w = cella.controllo ? f.widgetDi(*cella.controllo) : nullptr) return w->parentWidget();
  return nullptr;
}

}  // namespace

QAccessibleInterface* interfacciaFinestra(QObject* oggetto) {
  // A window whose form is not a dialog falls through to the check below.
  if (auto* f = qobject_cast<FinestraQt*>(oggetto); f && f->dialogo()) return new FinestraAccessibile(f);
  auto* w = qobject_cast<QWidget*>(oggetto);
  auto* f = w ? qobject_cast<FinestraQt*>(w->window()) : nullptr;
  // A window being dismissed gets no table interface, so none is built over controls that are
  // going away.
  if (f && !f->congedata() && w == contenitoreDellaTabella(*f))
    return new ContenitoreConTabella(w, *f, *f->tabellaAccessibile());
  return nullptr;
}

}  // namespace velmo
