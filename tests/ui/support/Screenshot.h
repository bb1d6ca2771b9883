#pragma once

#include <QString>

class QWidget;

// Saves a picture of the widget as `name`.png in the folder that the environment variable
// PROVOKARO_SCREENSHOTS names, so that a window test's screens can be looked at by eye. Does
// nothing when the variable is unset.
void SaveScreenshot(QWidget* widget, const QString& name);
