/*
 * Builds the Qt widgets for a table and a chart and copies control state into them. The create
 * functions set up look and structure once; the sync functions can run repeatedly to bring a
 * widget in line with its control. Each sync function casts the plain QWidget without a check, so
 * it must be given the widget from its matching create function. Table cells are reused between
 * calls, while chart series are rebuilt each time.
 */
#include "ui/qt/qt_data_views.h"

#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QTableWidget>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "ui/qt/qt_text.h"

namespace ui {

QWidget* createTableWidget(QWidget* parent) {
  auto* w = new QTableWidget(parent);
  w->setEditTriggers(QAbstractItemView::NoEditTriggers);
  w->setSelectionBehavior(QAbstractItemView::SelectRows);
  w->setSelectionMode(QAbstractItemView::ExtendedSelection);
  w->setAlternatingRowColors(true);
  w->verticalHeader()->setVisible(false);
  w->verticalHeader()->setDefaultSectionSize(w->fontMetrics().height() + 6);
  w->horizontalHeader()->setStretchLastSection(true);
  w->horizontalHeader()->setHighlightSections(false);
  w->setWordWrap(false);
  return w;
}

void syncTable(const Table& table, QWidget* w) {
  auto* t = static_cast<QTableWidget*>(w);
  const auto& columns = table.columns();
  const auto& rows = table.rows();
  if (t->columnCount() != static_cast<int>(columns.size())) {
    t->setColumnCount(static_cast<int>(columns.size()));
    QStringList headings;
    for (const std::string& c : columns) headings << toQt(c);
    t->setHorizontalHeaderLabels(headings);
  }
  const int before = t->rowCount();
  // Shrinking deletes the items of the dropped rows; growing leaves new cells without items, which
  // the loop below creates.
  t->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < t->rowCount(); ++r) {
    const auto& row = rows[static_cast<std::size_t>(r)];
    for (int c = 0; c < t->columnCount(); ++c) {
      // A row shorter than the column list gets empty cells, which also clears text from an
      // earlier sync.
      const QString text =
          static_cast<std::size_t>(c) < row.size() ? toQt(row[static_cast<std::size_t>(c)]) : "";
      QTableWidgetItem* item = t->item(r, c);
      if (!item) {
        item = new QTableWidgetItem(text);
        t->setItem(r, c, item);
      } else if (item->text() != text) {
        item->setText(text);
      }
    }
  }
  t->resizeColumnsToContents();
  // A round added is scrolled into view, as the log is read from its end.
  if (t->rowCount() > before) t->scrollToBottom();
}

namespace {

struct ChartParts {
  QChart* chart;
  QValueAxis* x;
  QValueAxis* y;
};

// Relies on one axis in each direction for front(): createChartWidget adds them, and removing the
// series in syncChart leaves them in place.
ChartParts partsOf(QWidget* w) {
  QChart* chart = static_cast<QChartView*>(w)->chart();
  const auto horizontal = chart->axes(Qt::Horizontal);
  const auto vertical = chart->axes(Qt::Vertical);
  return {chart, static_cast<QValueAxis*>(horizontal.front()),
          static_cast<QValueAxis*>(vertical.front())};
}

}  // namespace

QWidget* createChartWidget(QWidget* parent) {
  auto* chart = new QChart();
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setMargins(QMargins(4, 4, 4, 4));
  chart->setBackgroundRoundness(0);
  auto* x = new QValueAxis();
  x->setLabelFormat(QStringLiteral("%d"));
  auto* y = new QValueAxis();
  y->setLabelFormat(QStringLiteral("%d"));
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  auto* view = new QChartView(chart, parent);
  view->setRenderHint(QPainter::Antialiasing);
  return view;
}

void syncChart(const Chart& control, QWidget* w) {
  const ChartParts p = partsOf(w);
  p.x->setTitleText(toQt(control.xTitle));
  p.y->setTitleText(toQt(control.yTitle));
  p.chart->removeAllSeries();
  std::size_t points = 0;
  double top = 0;
  for (const ChartSeries& s : control.series()) {
    auto* line = new QLineSeries();
    line->setName(toQt(s.name));
    QPen pen(toQColor(s.color));
    pen.setWidthF(2);
    if (s.dashed) pen.setStyle(Qt::DashLine);
    line->setPen(pen);
    line->setPointsVisible(true);
    for (std::size_t i = 0; i < s.values.size(); ++i) {
      line->append(static_cast<double>(i + 1), s.values[i]);
      // NaN or infinity must not reach top, as the y range is computed from it.
      if (std::isfinite(s.values[i])) top = std::max(top, s.values[i]);
    }
    points = std::max(points, s.values.size());
    // The chart takes ownership here; a series can be attached only to axes once it belongs to
    // their chart.
    p.chart->addSeries(line);
    line->attachAxis(p.x);
    line->attachAxis(p.y);
  }
  // Whole rounds on the x axis; the y axis from 0 to the next multiple of 10 above the data.
  const int rounds = static_cast<int>(std::max<std::size_t>(points, 2));
  // At least 2 rounds, so an empty or one-point chart spans 1 to 2 instead of having zero width.
  p.x->setRange(1, rounds);
  p.x->setTickCount(std::min(rounds, 13));
  p.x->setTickType(QValueAxis::TicksDynamic);
  p.x->setTickAnchor(1);
  // For 30 rounds the interval is ceil(2.5) = 3, with ticks at 1, 4, 7 and so on to 28.
  p.x->setTickInterval(std::ceil(rounds / 12.0));
  const double yTop = std::max(10.0, std::ceil(top / 10) * 10);
  p.y->setRange(0, yTop);
  // A top of 47 gives yTop 50 and 6 ticks, 10 apart; the count stops at 11, so 200 is marked every
  // 20.
  p.y->setTickCount(static_cast<int>(std::min(11.0, yTop / 10 + 1)));
}

}  // namespace ui
