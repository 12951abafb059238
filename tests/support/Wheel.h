#pragma once
// Turns of a person's mouse wheel, delivered as the window system delivers them: spontaneous,
// to the window under the pointer, which hands each to the widget there and, while no one
// takes it, to that widget's parents.
#include <QPoint>

class QWidget;

// `notches` turns, each of one notch (120); negative turns scroll down.
void TurnWheel(QWidget& window, QPoint inWindow, int notches);
