#pragma once

#include <initializer_list>

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace corvella {

// The box layouts the views are built from: no margins of their own, so
// every distance is the spacing or a padding the view gives.
namespace BoxLayouts {

// A vertical or horizontal layout without margins, set on `owner` when one
// is given.
QVBoxLayout* column(int spacing, QWidget* owner = nullptr);
QHBoxLayout* row(int spacing, QWidget* owner = nullptr);

// A column holding `widgets` in order (a title over its detail line).
QVBoxLayout* column(int spacing, std::initializer_list<QWidget*> widgets);

} // namespace BoxLayouts

} // namespace corvella
