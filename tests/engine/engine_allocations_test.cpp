// A calculation allocates nothing but the box texts it writes: each written text may take one
// heap block (short ones fit in the string itself). Counted with a replaced global operator new,
// which is why this suite is an executable of its own.
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "core/catalogue/calculate.h"
#include "engine_case.h"

namespace {
bool g_counting = false;
long g_allocations = 0;

void* Allocate(std::size_t n) {
    if (g_counting)
        ++g_allocations;
    return std::malloc(n == 0 ? 1 : n);
}
void* AllocateAligned(std::size_t n, std::align_val_t a) {
    if (g_counting)
        ++g_allocations;
    const std::size_t align = static_cast<std::size_t>(a);
    return std::aligned_alloc(align, (n + align - 1) / align * align);
}
} // namespace

void* operator new(std::size_t n) {
    if (void* p = Allocate(n))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = Allocate(n))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = AllocateAligned(n, a))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    if (void* p = AllocateAligned(n, a))
        return p;
    throw std::bad_alloc();
}
// Every replaced new above takes its block from malloc or aligned_alloc, so free releases it.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace cs::test {
namespace {

long AllocationsDuring(Panel& panel) {
    g_allocations = 0;
    g_counting = true;
    Calculate(panel);
    g_counting = false;
    return g_allocations;
}

TEST(EngineAllocations, TheCounterSeesAllocations) {
    g_allocations = 0;
    g_counting = true;
    auto* p = new std::string(40, 'x');
    g_counting = false;
    delete p;
    EXPECT_EQ(g_allocations, 2);
}

TEST(EngineAllocations, AtMostOneBlockPerBoxTextWritten) {
    for (const Typical& calc : TypicalInputs()) {
        for (Units units : {Units::English, Units::Metric}) {
            const EngineCase c{.calculator = calc.calculator, .units = units, .inputs = calc.inputs};
            WindowModel m = Prepare(c);
            const long allocations = AllocationsDuring(m.panel);
            int written = 0;
            for (int o = 1; o <= kOutputBoxCount; ++o)
                written += m.panel.txtOutput[o].text != kPriorText[o - 1];
            const bool deckBox = calc.calculator == 2 && units == Units::Metric;
            written -= deckBox; // the deck clearance is an input there, never written
            EXPECT_GT(written, 0) << "calculator " << calc.calculator;
            EXPECT_LE(allocations, written)
                << "calculator " << calc.calculator << (units == Units::Metric ? " metric" : " english");
        }
    }
}

// Values with all 15 digits on the way (millimetres to inches, the ET speed needle) and a long
// text written.
TEST(EngineAllocations, FifteenDigitIntermediates) {
    const std::vector<EngineCase> cases{
        {.name = "piston", .calculator = 6, .units = Units::Metric, .inputs = {"88.7", "6543"}},
        {.name = "compression",
         .calculator = 2,
         .units = Units::Metric,
         .inputs = {"86.3", "85.9", "51.7", "87.1", "1.23", "3.3"},
         .deck = "0.73"},
        {.name = "flow", .calculator = 12, .units = Units::Metric, .inputs = {"7123", "1997", "91"}},
        {.name = "et",
         .calculator = 10,
         .units = Units::English,
         .inputs = {"437", "3217"},
         .factors = {10037, 9971, 10013, 9989}},
        {.name = "injectors", .calculator = 13, .units = Units::English, .inputs = {"437", "7"}, .option = 3},
    };
    for (const EngineCase& c : cases) {
        WindowModel m = Prepare(c);
        const long allocations = AllocationsDuring(m.panel);
        int written = 0;
        for (int o = 1; o <= kOutputBoxCount; ++o)
            written += m.panel.txtOutput[o].text != kPriorText[o - 1] && !(c.deck && o == 3);
        EXPECT_LE(allocations, written) << c.name;
    }
}

} // namespace
} // namespace cs::test
