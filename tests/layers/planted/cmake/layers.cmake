# Two layers for the layer check's own test: high may use low, not back.
set(ZUB_LAYERS
  low
  high
)
set(ZUB_USES_low  "")
set(ZUB_USES_high low)
