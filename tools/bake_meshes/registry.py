"""The table from catalogue type to the function that builds its model."""

BUILDERS = {}


def model(*types):
    def deco(fn):
        for t in types:
            if t in BUILDERS:
                raise SystemExit("two builders for %s" % t)
            BUILDERS[t] = fn
        return fn
    return deco
