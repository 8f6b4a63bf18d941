#error "engine/, game/ and app/ must not include windows.h: use the platform/ layer"
