"""Writers of the UEFI HII formats: package lists, strings and forms."""
