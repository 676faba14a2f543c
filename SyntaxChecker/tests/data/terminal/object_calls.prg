%%%
  VERSION:1
  LANGUAGE:ENGLISH
%%%

MODULE Calls
  VAR num count := 0;

  FUNC num twice(num value)
    RETURN value * 2;
  ENDFUNC

  PROC bump(VAR num target, num amount)
    target := target + amount;
  ERROR
    RETURN;
  ENDPROC

  PROC main()
    bump count, twice(3);
    IF count > 5 THEN
      count := 0;
    ENDIF
  ENDPROC
ENDMODULE
