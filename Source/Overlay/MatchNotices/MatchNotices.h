#pragma once
// Puts every notice overlay of this folder behind the heads-up display's rows
// and fills the seams they answer (the client's front end and the drawn
// headless match alike).
void InstallMatchNotices();
