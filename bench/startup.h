#pragma once

// Prints the editor's start-up against a bare window with the same content
// and the same required work, as the median of paired ratios with quartiles.
void printStartupRatios(int rounds);
