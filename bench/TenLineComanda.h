#pragma once
// The sale the close benchmarks time: a comanda of 10 lines — the composition K1 (P1 x2,
// P2, P3), the split /P1/P2/ and eight products, 263.00 in all — and the catalogue it needs.

namespace bench {

struct ComandaLine {
    const char* code;
    double quant, valor;
};

inline constexpr ComandaLine kTenLines[] = {{"*K1", 1, 50}, {"/P1/P2/", 2, 15}, {"P1", 1, 25}, {"P2", 2, 10},
                                            {"P3", 1, 40},  {"P4", 1, 12},      {"P5", 3, 8},  {"P6", 1, 30},
                                            {"P7", 1, 22},  {"P8", 2, 5}};

// Products P1..P8 with `stock` in hand and a 10% commission, and the composition K1 with its
// three items. Runs on the program's connection, inside the caller's transaction if any.
void SeedTenLineCatalogue(double stock);

}  // namespace bench
