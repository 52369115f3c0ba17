/*
 * Defines the shared QvTimerBar system and registers its leak dump.
 */
#include "QvSystem/QvGUI/QvTimerBar.h"

QvTimerBarSystem QvTimerBar;
QV_REGISTER_LEAK_DUMP(QvTimerBar, QvLeakOrder_GUI + 2);
