// Routines the kesper program exports by name with C linkage. Nothing in the system imports
// them; they keep their plain parameter passing (an open array is a pointer and its last index).
#pragma once

#include <cstdint>

extern "C" {
double CosD(double degrees);
double SinD(double degrees);
void CoorXform(double* A, double* B, double eps);
double DecToSext(double x);
double SextToDec(double x);
int32_t WhatHouseIn(const double* cusps, int32_t high, double lon);
}
