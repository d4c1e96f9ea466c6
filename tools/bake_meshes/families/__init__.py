"""One module per catalogue family; importing this package fills BUILDERS with every builder."""

from ..registry import BUILDERS
# Builders register themselves on import: a family left out here has no builders, which main() reports.
from . import (  # noqa: F401
    audio, cabinets, catering, counters, decorative_lights, entrance, fences, instruments, lights, logistics,
    parking, people, plants, power, sanitary, seating, signs, stage, stairs, streets, tables, tableware, tents,
    textiles, trees, vehicles, vending, video, walls)

__all__ = ["BUILDERS"]
