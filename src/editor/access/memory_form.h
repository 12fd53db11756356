#pragma once

#include <QWidget>

namespace quorelle::editor {

/// The memory set-up window "Memory": turns the current page into a memory game (a grid
/// of paired cards), gives selected objects pair values, and sets what the game does on a
/// right pair, a wrong pair and when every pair is found, and the picture on the cards'
/// backs. Everything it sets lives in the page's keys and is written at once.
class TfmMemory : public QWidget
{
    Q_OBJECT

public:
    explicit TfmMemory(QWidget *parent = nullptr);
    ~TfmMemory() override;

    /// "Giv samme værdi": the selected cards (objects without a pair value are passed by)
    /// all get the pair value of the first of them; their halves stay as they are.
    void acChangeMemoryIDExecute();
};

/// The memory set-up window, made (hidden) and registered as "TfmMemory" when none exists.
TfmMemory *fmMemory();
/// The window when it exists, else none.
TfmMemory *existingFmMemory();

} // namespace quorelle::editor
