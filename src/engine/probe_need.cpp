/*
 * Decides whether an input can do without the converter's probe and, where it can, reads from its
 * header the length and tags that stand in for the probe's.
 */
#include "engine/probe_need.h"

namespace brisquel {

bool ProbeNeeded(const ProbeQuestion& question)
{
    // Any of the four checks failing is enough to need the probe.
    if (!question.lengthAlone || !question.stated)
        return true;
    // A stated length does not help copies in the input's own codec.
    if (!question.copyCodec.empty() && question.codec == question.copyCodec)
        return true;
    return question.takesTags && !question.tagsRead;
}

std::optional<HeaderFacts> ReadFactsInPlaceOfProbe(const std::string& path, const SplitMode& mode,
                                                   std::string_view copyCodec, bool takesTags)
{
    ProbeQuestion question{PlanNeedsLengthAlone(mode), false, {}, copyCodec, takesTags, false};
    // Each read is made only where the rule could still leave the probe out.
    std::optional<StatedLength> stated = question.lengthAlone ? ReadStatedLength(path) : std::nullopt;
    question.stated = stated.has_value();
    question.codec = stated ? std::string_view(stated->codec) : std::string_view();
    std::optional<InputTags> tags;
    // Tags are read only if the length checks alone would leave the probe out, so no tag read is
    // made for a file that needs the probe anyway.
    if (takesTags && !ProbeNeeded({question.lengthAlone, question.stated, question.codec, copyCodec, false, false}))
        tags = ReadInputTags(path, question.codec);
    question.tagsRead = tags.has_value();
    if (ProbeNeeded(question))
        return std::nullopt;
    // `stated` holds a value here, since ProbeNeeded is true whenever it has none.
    return HeaderFacts{std::move(*stated), std::move(tags)};
}

} // namespace brisquel
