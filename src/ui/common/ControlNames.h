#pragma once

class QWidget;

// Gives every control of a translated window the accessible name that assistive tools and
// tests find it by: a button or check box its caption (without the mnemonic's "&"), a slider,
// list or other control that a label names through its buddy the label's caption. Controls that
// already have a name keep it. Call after TranslateForm.
void NameControls(QWidget* window);
