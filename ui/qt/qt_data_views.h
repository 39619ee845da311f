#pragma once
// The widgets of the Table and Chart controls.
#include "ui/controls.h"

class QWidget;

namespace ui {

QWidget* createTableWidget(QWidget* parent);
void syncTable(const Table& table, QWidget* w);

QWidget* createChartWidget(QWidget* parent);
void syncChart(const Chart& chart, QWidget* w);

}  // namespace ui
