#pragma once
// Fills the avatar preview's and the trophy's records.
void InstallPlayerAvatar();
