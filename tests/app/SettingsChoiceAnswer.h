#pragma once

// Opening a title file asks which settings to use. Every widget test gets an answer that
// confirms the choice shown (the settings the program already has), so the tests that are
// not about settings open files as before; a test of the choice itself turns it off.
void setSettingsChoiceAnswered(bool answered);
bool settingsChoiceAnswered();
