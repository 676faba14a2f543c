%%%
  VERSION:1
  LANGUAGE:ENGLISH
%%%

MODULE Plain
  VAR num count := 0;

  PROC main()
    count := count + 1;
  ENDPROC
ENDMODULE
