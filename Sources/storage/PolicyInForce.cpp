/*
 * Keeps the last policy read; Refresh counts a change in diagnostics as a change too, and it reads
 * an empty policy when no source is set.
 */
#include "storage/PolicyInForce.h"

#include <utility>

#include "platform/PolicySource.h"

TPolicyInForce::TPolicyInForce() = default;
TPolicyInForce::~TPolicyInForce() = default;

void TPolicyInForce::SetSource(std::unique_ptr<IPolicySource> source)
{
    FSource = std::move(source);
}

bool TPolicyInForce::Refresh()
{
    TPolicy read = FSource ? ReadPolicy(*FSource) : TPolicy();
    const bool changed = read != FCurrent;
    FCurrent = std::move(read);
    return changed;
}
