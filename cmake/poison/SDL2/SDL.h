#error "engine/ and game/ must not include SDL: use the platform/ layer"
