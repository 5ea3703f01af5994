// SPDX-License-Identifier: GPL-3.0-or-later
// Precompiled for the window libraries (ui/, pages/, results/, editors/, app/):
// the Qt and standard headers that most of their files include. Parsing the Qt
// Widgets headers is most of the cost of compiling one of those files.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>
