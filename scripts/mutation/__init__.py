"""The mutation runner's parts: operators, finder, mutants and lists, runner."""
