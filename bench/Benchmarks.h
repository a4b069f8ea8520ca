#pragma once

// Each runs in a process of its own, and prints its rows of the table. main.cpp lists them.

void movingSprites();
void unchangedScene();
void replyDispatch();
void walkers();
void unreachableSearch();
void fullTown();
void fullTownFromAfar();
void bigBattle();
void dialogOpenings();
void journeys();
void softwareWindow();
void openGlWindow();
void idleWindows();
