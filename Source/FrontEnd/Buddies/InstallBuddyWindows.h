#pragma once
// Fills the records of the buddy system dialog, the buddy list window, the
// quick menus and the buddy chat overlay, and the entries of the online
// services, the screen manager, the chat view and the screens that wait for
// them.
void InstallBuddyWindows();
